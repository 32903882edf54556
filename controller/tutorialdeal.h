// The Zib-Zib tutorial's own deal: the stock is stacked so that the lessons find their cards.
#pragma once

namespace tableview {

// Zib-Zib's hand order switch (zibzib.setSortByRank); unset: the option byte is set alone.
void setSortByRankHook(void (*hook)(bool byRank));

// Starts the next Zib-Zib game with seat 4 to begin and the stock's top cards set for the lessons.
void dealTutorialDefault();

}  // namespace tableview
