// The table's one bubble on the screen: the number of the sector the spinning top card passes,
// and the announcement of a special card that pops up over the middle of the table and sways.
#pragma once
#include <cstdint>

class TOZKApplication;

namespace tableview {

// Where and how large the announcement is drawn for the bubble's alpha (0..1), with a tutorial
// on the screen or not, and the framework's table angle (degrees).
struct AnnouncementLayout {
    float x = 430, y = 445;
    float scale = 0;      // the box's, growing with the alpha to 2
    float textScale = 0;  // 1.75 x the box's
};
AnnouncementLayout announcementLayout(float alpha, bool tutorial, float tableAngle);

// Draws the spin sector's number and the announcement while they are there.
void drawTableBubble(TOZKApplication& app, bool tutorial);

}  // namespace tableview
