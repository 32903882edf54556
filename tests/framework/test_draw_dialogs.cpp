// The dialog renderer: which dialogs and elements are drawn in which order, slide-ins, the wide
// viewport and the highlight frame, on the recording GL table.
#include <algorithm>
#include <cmath>

#include "draw_fixture.h"

namespace {

using drawtest::primitives;

constexpr double kEps = 1e-5;

struct Drawn {
    int32_t d, e, x, y;
    float alpha;
};

class RendererTest : public drawtest::AppDrawTest {
protected:
    std::vector<Drawn> drawn;

    void makeRenderer() {
        make();
        app->drawParts.drawElement = [this](int32_t d, int32_t e, int32_t x, int32_t y, float alpha) {
            drawn.push_back({d, e, x, y, alpha});
        };
        app->closeDialog(app->settingsDialog);
        app->diags.dialogs[app->settingsDialog].shown = 0;
    }
    int32_t dialogWithLabel(int32_t x, int32_t y, uint8_t window, const std::string& name) {
        const int32_t d = app->createDialog(x, y, 300, 200, window, name, 0, 0, "", 1);
        app->setCurrentDialog(d);
        app->createElement(ekLabel, 7, 9, "Text", -1, -1, 0, 1);
        return d;
    }
    // Fades settled: everything shown is at full alpha, everything hidden gone.
    void settle() {
        app->updateFades();
        clock.advance(400);
        app->updateFades();
    }
    // The dialogs whose elements were drawn, in drawing order, each once.
    std::vector<int32_t> dialogsDrawn() const {
        std::vector<int32_t> out;
        for (const Drawn& d : drawn)
            if (out.empty() || out.back() != d.d) out.push_back(d.d);
        return out;
    }
    bool wasDrawn(int32_t d) const {
        return std::any_of(drawn.begin(), drawn.end(), [d](const Drawn& x) { return x.d == d; });
    }
};

TEST_F(RendererTest, PanelsThenWindowsThenTheInfoPanelEachOnlyWhenShownOrFading) {
    makeRenderer();
    const int32_t panel1 = dialogWithLabel(10, 20, 0, "#eins");
    const int32_t window = dialogWithLabel(100, 100, 1, "Fenster");
    const int32_t panel2 = dialogWithLabel(30, 40, 0, "#zwei");
    const int32_t hiddenPanel = dialogWithLabel(30, 40, 0, "#drei");
    const int32_t otherWindow = dialogWithLabel(200, 100, 1, "Anderes");
    app->diags.dialogs[panel1].shown = app->diags.dialogs[panel2].shown = 1;
    app->diags.dialogs[otherWindow].shown = 1;  // shown, but never the current one
    app->openDialog(window);
    app->setElementShown(app->infoPanel, 5, 1);
    settle();
    app->drawDialogs(0);
    const std::vector<int32_t> expected = {panel1, panel2, window, app->infoPanel};
    EXPECT_EQ(dialogsDrawn(), expected);
    (void)hiddenPanel;
    // Positions are the dialog's plus the element's.
    const TOZKElement& label = app->diags.dialogs[panel1].elements[1];
    EXPECT_EQ(drawn[0].x, 10 + label.x);
    EXPECT_EQ(drawn[0].y, 20 + label.y);
    EXPECT_FLOAT_EQ(drawn[0].alpha, 1);
    // The current window has the default colour.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(app->diags.dialogs[window].colour[i], app->defaultDialogColour[i]);
    // A window that stops being current fades out in the inactive colour, and then is gone.
    drawn.clear();
    app->openDialog(otherWindow);
    app->updateFades();
    clock.advance(175);
    app->updateFades();
    app->drawDialogs(0);
    ASSERT_TRUE(wasDrawn(window));
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(app->diags.dialogs[window].colour[i], app->inactiveWindowColour[i]);
    for (const Drawn& d : drawn) {
        if (d.d == window) {
            EXPECT_NEAR(d.alpha, 0.5, kEps);
        }
    }
    drawn.clear();
    clock.advance(200);
    app->updateFades();
    app->drawDialogs(0);
    EXPECT_FALSE(wasDrawn(window));
}

TEST_F(RendererTest, FramesAndTabPagesComeFirstAndSomeElementsAreNeverDrawn) {
    makeRenderer();
    const int32_t d = app->createDialog(0, 0, 400, 300, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t label = app->createElement(ekLabel, 1, 1, "Text", -1, -1, 0, 1);
    const int32_t frame = app->createElement(ekFrame, 2, 2, "Rahmen", 100, 100, 0, 1);
    const int32_t underscore = app->createElement(ekLabel, 3, 3, "_", -1, -1, 0, 1);
    const int32_t button = app->createElement(ekButton, 4, 4, "Knopf", -1, -1, 0, 1);
    const int32_t page = app->createElement(ekTabPage, 5, 5, "Seite", 100, 100, 0, 1);
    const int32_t four = app->createElement(ekFourSlotLabel, 6, 6, "Vier", -1, -1, 0, 1);
    const int32_t disabled = app->createElement(ekButton, 7, 7, "Aus", -1, -1, 0, 1);
    app->setElementEnabled(d, disabled, 0);
    app->diags.dialogs[d].shown = 1;
    settle();
    app->drawDialogs(0);
    std::vector<int32_t> order;
    for (const Drawn& x : drawn)
        if (x.d == d) order.push_back(x.e);
    const std::vector<int32_t> expected = {frame, page, label, button, disabled};
    EXPECT_EQ(order, expected);
    for (const Drawn& x : drawn) {
        if (x.d == d) {
            EXPECT_FLOAT_EQ(x.alpha, x.e == disabled ? 0.5f : 1.0f) << x.e;
        }
    }
    (void)underscore, (void)four;
}

// Code that shows an element (a list that follows the player count, say) need not know which page
// it is on: the page decides.
TEST_F(RendererTest, AnElementOnAHiddenTabPageIsNeverDrawn) {
    makeRenderer();
    const int32_t d = app->createDialog(0, 0, 600, 400, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t tab = app->createElement(ekTabPage, 10, 30, "Seiten", 500, 300, 2, 1);
    const int32_t first = app->createElement(ekButton, 20, 60, "Erste", -1, -1, 0, 1);
    const int32_t list = app->createElement(ekHorList, 20, 120, "HorList2", 130, 20, 0, 1);
    const int32_t group = app->createElement(ekPlaceholder, 0, 0, "Gruppe", -1, -1, 0, 1);
    const int32_t box = app->createElement(ekCheckBox, 20, 200, "Kasten", -1, -1, 0, 1);
    const int32_t always = app->createElement(ekButton, 300, 340, "Immer", -1, -1, 0, 1);
    app->element(d, first)->page = 1;
    app->element(d, list)->page = 2;
    app->element(d, group)->page = 2;
    app->linkElement(tab, first);
    app->linkElement(tab, list);
    app->linkElement(group, box);
    app->addLink(tab, group);  // an option group stays its check boxes' owner
    const std::vector<int32_t> listParts = {list, list + 1, list + 2, list + 3};
    app->diags.dialogs[d].shown = 1;
    auto drawnNow = [&] {
        settle();
        drawn.clear();
        app->drawDialogs(0);
        std::vector<int32_t> out;
        for (const Drawn& x : drawn)
            if (x.d == d) out.push_back(x.e);
        return out;
    };
    auto has = [](const std::vector<int32_t>& v, int32_t e) { return std::find(v.begin(), v.end(), e) != v.end(); };

    app->selectTabPage(d, tab, 1);
    // The page-2 list and its parts, and the group's box, made visible behind the page's back.
    for (int32_t e : listParts)
        app->setElementVisible(d, e, 1);
    app->setElementVisible(d, box, 1);
    std::vector<int32_t> now = drawnNow();
    EXPECT_TRUE(has(now, first));
    EXPECT_TRUE(has(now, always));
    for (int32_t e : listParts)
        EXPECT_FALSE(has(now, e)) << "element " << e << " of page 2 drawn on page 1";
    EXPECT_FALSE(has(now, box));

    app->selectTabPage(d, tab, 2);
    app->setElementVisible(d, first, 1);
    now = drawnNow();
    EXPECT_FALSE(has(now, first));
    EXPECT_TRUE(has(now, always));
    for (int32_t e : listParts)
        EXPECT_TRUE(has(now, e)) << "element " << e << " of page 2 missing on page 2";
    EXPECT_TRUE(has(now, box));
}

TEST_F(RendererTest, OneDialogsWindowOrOneRecordedElement) {
    makeRenderer();
    const int32_t d = app->createDialog(50, 60, 300, 200, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t a = app->createElement(ekLabel, 1, 1, "A", -1, -1, 0, 1);
    const int32_t hidden = app->createElement(ekLabel, 2, 2, "B", -1, -1, 0, 1);
    const int32_t recorded = app->createElement(ekButton, 3, 3, "C", -1, -1, 0, 1);
    app->createElement(ekLabel, 4, 4, "D", -1, -1, 0, 1);
    app->diags.dialogs[d].shown = 1;
    settle();
    app->setElementVisible(d, hidden, 0);
    app->setElementVisible(d, recorded, 0);
    settle();
    // One dialog: its window only.
    rec->clear();
    app->drawDialogs(d);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(primitives(*rec).size(), 1u) << "the plain background quad, no screen frame";
    // One element: the visible ones up to it and it, hidden as it is, at the given alpha; no window.
    rec->clear();
    app->drawSingleElement(d, recorded, 0.7f);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].e, a);
    EXPECT_EQ(drawn[1].e, recorded);
    EXPECT_FLOAT_EQ(drawn[1].alpha, 0.7f);
    EXPECT_TRUE(primitives(*rec).empty());
    EXPECT_EQ(app->singleElement, 0);
}

TEST_F(RendererTest, TheTableViewsOwnDialogsAreLeftToIt) {
    makeRenderer();
    const int32_t menu = dialogWithLabel(0, 0, 0, "#menu");
    const int32_t other = dialogWithLabel(0, 0, 0, "#other");
    app->diags.dialogs[menu].shown = app->diags.dialogs[other].shown = 1;
    settle();
    app->drawParts.drawnByTableView = [menu](int32_t d) { return d == menu; };
    app->drawDialogs(0);
    EXPECT_FALSE(wasDrawn(menu));
    EXPECT_TRUE(wasDrawn(other));
}

// One drawing order over the table, whatever the game: the scene's own panels (its bars, markers
// and labels), then each box over the table with the empty table put back beneath it, so nothing
// the scene drew shows through; the info panel last.
TEST_F(RendererTest, ABoxOverTheTableCoversTheSceneAndTheScenesOwnPanels) {
    makeRenderer();
    drawtest::windowOf(*app, 640, 480);
    // The help box is a panel built before the scene's own bar; the menu is a window.
    const int32_t helpBox = dialogWithLabel(90, 20, 0, "#help");
    const int32_t bar = dialogWithLabel(290, 420, 0, "#bar");
    const int32_t menu = dialogWithLabel(150, 100, 1, "#menu");
    app->diags.dialogs[helpBox].shown = app->diags.dialogs[bar].shown = 1;
    app->openDialog(menu);
    app->setElementShown(app->infoPanel, 5, 1);
    settle();
    // Asked without an answer of the application's, the framework takes the windows for boxes over
    // the table and the panels for the scene's own.
    EXPECT_TRUE(app->coversTable(menu));
    EXPECT_FALSE(app->coversTable(helpBox));
    app->drawParts.coversTable = [helpBox](int32_t d) { return d == helpBox; };
    struct Cover {
        size_t elementsBefore;  // elements drawn before it
        std::vector<double> scissor;
        bool scissorOn;
        float alpha;
    };
    std::vector<Cover> covers;
    app->drawParts.coverTable = [&](float alpha) {
        const gl::Call* box = rec->last("Scissor");
        covers.push_back({drawn.size(), box ? box->args : std::vector<double>{},
                          rec->enabled.count(GL_SCISSOR_TEST) == 1, alpha});
    };
    app->drawDialogs(0);
    const std::vector<int32_t> expected = {bar, helpBox, menu, app->infoPanel};
    EXPECT_EQ(dialogsDrawn(), expected);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0].elementsBefore, 1u) << "after the bar, before the help box";
    EXPECT_FALSE(rec->enabled.count(GL_SCISSOR_TEST)) << "the scissor test ends with the cover";

    // With the menu a box over the table: the bar, the help box, the menu, each box over what lies
    // beneath it, exactly where it is drawn.
    app->drawParts.coversTable = [helpBox, menu](int32_t d) { return d == helpBox || d == menu; };
    drawn.clear(), covers.clear();
    app->drawDialogs(0);
    const std::vector<int32_t> withMenu = {bar, helpBox, menu, app->infoPanel};
    EXPECT_EQ(dialogsDrawn(), withMenu);
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_EQ(covers[1].elementsBefore, 2u) << "before the menu's elements";
    for (size_t i = 0; i < covers.size(); ++i) {
        const TOZKWindowBox b = app->dialogOnWindow(i == 0 ? helpBox : menu);
        ASSERT_FALSE(b.empty());
        EXPECT_TRUE(covers[i].scissorOn) << i;
        const double scissor[4] = {b.left, 480 - b.bottom, b.right - b.left, b.bottom - b.top};
        ASSERT_EQ(covers[i].scissor.size(), 4u) << i;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(covers[i].scissor[k], scissor[k], 1) << i << ", " << k;
        EXPECT_FLOAT_EQ(covers[i].alpha, 1) << i;
    }

    // A menu closing covers the table as far as it is still drawn.
    app->closeDialog(menu);
    app->updateFades();
    clock.advance(175);
    app->updateFades();
    drawn.clear(), covers.clear();
    app->drawDialogs(0);
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_NEAR(covers[1].alpha, 0.5, kEps);
    // One dialog's window alone puts nothing back.
    covers.clear();
    app->drawDialogs(helpBox);
    EXPECT_TRUE(covers.empty());
}

// In a wide window the dialogs draw in a 4:3 projection stretched over the window, the scene in
// its own: the empty table goes beneath a box in the scene's, where the backdrop meets itself.
TEST_F(RendererTest, InAWideWindowTheTableIsCoveredInTheScenesProjection) {
    makeRenderer();
    drawtest::windowOf(*app, 1280, 720);
    const gl::Matrix scene = rec->projection();
    const int32_t menu = dialogWithLabel(150, 100, 1, "#menu");
    app->openDialog(menu);
    settle();
    int covered = 0;
    app->drawParts.coverTable = [&](float) {
        ++covered;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(rec->projection()[i], scene[i], 1e-6) << i;
    };
    app->drawDialogs(0);
    EXPECT_EQ(covered, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(rec->projection()[i], scene[i], 1e-6) << "the scene's projection after the dialogs, " << i;
}

// The table keeps what the player must read clear of a box by where the box is drawn: a window's
// background lands where dialogOnWindow says, in a 4:3 and a 16:9 window and while it slides in.
TEST_F(RendererTest, ADialogsWindowLandsWhereDialogOnWindowSays) {
    makeRenderer();
    struct Case {
        const char* what;
        int w, h;
        int32_t x, storedX, storedWidth;
        float fade;
    } cases[] = {
        {"4:3", 640, 480, 150, 150, 300, 1},
        {"16:9", 1280, 720, 150, 150, 300, 1},
        {"sliding in from the right", 640, 480, 500, 450, 400, 0.5f},
    };
    for (const Case& c : cases) {
        drawtest::windowOf(*app, c.w, c.h);
        const int32_t d = app->createDialog(c.x, 120, 300, 200, 1, "#box", 0, 0, "", 1);
        app->openDialog(d);
        TOZKDialog& dl = app->diags.dialogs[d];
        dl.storedX = c.storedX, dl.storedWidth = c.storedWidth;
        dl.fade.alpha = c.fade;
        rec->windowPoints.clear();
        rec->keepWindowPoints = true;
        app->drawDialogs(d);
        rec->keepWindowPoints = false;
        const TOZKWindowBox drawn = drawtest::keptBox(*rec, c.h);
        const TOZKWindowBox said = app->dialogOnWindow(d);
        ASSERT_FALSE(drawn.empty()) << c.what;
        EXPECT_NEAR(said.left, drawn.left, 0.05) << c.what;
        EXPECT_NEAR(said.right, drawn.right, 0.05) << c.what;
        EXPECT_NEAR(said.top, drawn.top, 0.05) << c.what;
        EXPECT_NEAR(said.bottom, drawn.bottom, 0.05) << c.what;
        app->closeDialog(d);
    }
    EXPECT_TRUE(app->dialogOnWindow(app->firstPanel).empty()) << "a dialog without a size";
}

TEST_F(RendererTest, DialogsNearTheRightEdgeSlideIn) {
    makeRenderer();
    struct Case {
        int32_t storedX, storedWidth, x;
        float fade;
        int32_t offset;
        int translations;
    } cases[] = {
        {450, 400, 600, 0.5f, 351, 1},   // (1 - 0.5) x 1.1 x 639
        {450, 400, 600, 1.0f, 0, 1},     // faded in: in place
        {450, 400, 100, 0.0f, -703, 1},  // its centre lies left of 380: from the left
        {450, 350, 600, 0.5f, 0, 0},     // ends at 800
        {400, 500, 600, 0.5f, 0, 0},     // starts at 400
        {520, 500, 600, 0.5f, 0, 0},     // starts at 520
    };
    for (const Case& c : cases) {
        const int32_t d = app->createDialog(c.x, 0, 100, 100, 0, "#slide", 0, 0, "", 1);
        TOZKDialog& dl = app->diags.dialogs[d];
        dl.storedX = c.storedX, dl.storedWidth = c.storedWidth;
        rec->clear();
        EXPECT_EQ(app->slideOffset(d, dl.x + dl.width / 2 < 380, c.fade), c.offset) << c.storedX;
        EXPECT_EQ(rec->count("Translatef"), c.translations) << c.storedX;
    }
    EXPECT_EQ(app->slideOffset(app->infoPanel, false, 0), 0);
}

// The 807 units span the whole wide window (the refit narrows the dialogs to keep their shape),
// with the 4:3 projection and smaller elements.
TEST_F(RendererTest, TheWideViewportSpansTheWindowWithA43ProjectionAndSmallerElements) {
    makeRenderer();
    app->clientWidth = 1280, app->clientHeight = 720;
    app->aspect = 16.0 / 9.0;
    app->beginWideViewport();
    const gl::Call* v = rec->last("Viewport");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::vector<double>(v->args.begin(), v->args.end()), (std::vector<double>{0, 0, 1280, 720}));
    const gl::Call* p = rec->last("gluPerspective");
    EXPECT_NEAR(p->args[0], 35.25, kEps);
    EXPECT_NEAR(p->args[1], 4.0 / 3.0, kEps);
    EXPECT_NEAR(app->globalScale, 1.18 * 0.98 / (0.75 * 16 / 9), 1e-5);
    app->beginWideViewport();  // only the first call after an end scales
    EXPECT_NEAR(app->globalScale, 1.18 * 0.98 / (0.75 * 16 / 9), 1e-5);
    app->endWideViewport();
    EXPECT_EQ(std::vector<double>(rec->last("Viewport")->args), (std::vector<double>{0, 0, 1280, 720}));
    EXPECT_NEAR(rec->last("gluPerspective")->args[1], 16.0 / 9.0, kEps);
    EXPECT_FLOAT_EQ(app->globalScale, 1.18f);
    // The renderer uses it only in a wide class.
    rec->clear();
    app->drawDialogs(0);
    EXPECT_EQ(rec->count("gluPerspective"), 0);
    app->aspect169 = 1;
    app->drawDialogs(0);
    EXPECT_EQ(rec->count("gluPerspective"), 2);
    EXPECT_EQ(rec->all("DepthFunc").front().args[0], GL_ALWAYS);
    EXPECT_EQ(rec->last("DepthFunc")->args[0], GL_LEQUAL);
}

// The wide viewport stretches the 807 units across the window, and the fit narrows the elements by
// 4/3 over the aspect to make up for it: a text measures and draws narrower by the same, so a
// caption that fits its button in a 4:3 window fits it in a wide one.
TEST_F(RendererTest, InTheWideViewportTextsAreNarrowedAsTheElementsAre) {
    makeRenderer();
    for (int f = 0; f < 4; ++f) {
        ui::skin().fonts[f].charWidths.fill(100);
        ui::skin().fonts[f].fontTexture = 10 + f;
    }
    ui::skin().currentFont = 2;
    const std::string caption = "III. Spielende und Wertung";
    // The glyph quads' widths of one line drawn now.
    auto drawnWidth = [&] {
        rec->clear();
        std::string rest;
        app->drawText(caption, 0, 1, 100, 100, 0.05f, 2, 0, 1, 0, 0, "", 0, rest);
        double sum = 0;
        for (const drawtest::Primitive& q : primitives(*rec)) {
            if (q.mode != GL_QUADS || q.vertices.size() != 4) continue;
            double lo = q.vertices[0].x, hi = lo;
            for (const drawtest::Vertex& v : q.vertices)
                lo = std::min(lo, v.x), hi = std::max(hi, v.x);
            sum += hi - lo;
        }
        return sum;
    };
    const double measured = app->getTextWidth(caption, false), drawn = drawnWidth();
    ASSERT_GT(measured, 0);
    ASSERT_GT(drawn, 0);
    app->clientWidth = 1280, app->clientHeight = 720;
    app->aspect = 16.0 / 9.0;
    app->beginWideViewport();
    EXPECT_NEAR(app->getTextWidth(caption, false) / measured, 0.75, 1e-4);
    EXPECT_NEAR(drawnWidth() / drawn, 0.75, 1e-4);
    app->endWideViewport();
    EXPECT_NEAR(app->getTextWidth(caption, false), measured, 1e-9);
    EXPECT_NEAR(drawnWidth(), drawn, 1e-9);
}

// In a wide window the pointer finds an element wherever it is drawn, far from the middle as much
// as in it: the pointer is measured across the viewport the dialogs are drawn in.
TEST_F(RendererTest, InAWideWindowThePointerHitsAnElementWhereItIsDrawn) {
    makeRenderer();
    const int32_t d = app->createDialog(40, 100, 720, 300, 0, "#panel", 0, 0, "", 1);
    app->setCurrentDialog(d);
    const int32_t left = app->addLabel(ekButton, 20, 40, "Links");
    const int32_t right = app->addLabel(ekButton, 600, 40, "Rechts");
    app->showDialog(d);
    app->clientWidth = 1280, app->clientHeight = 720;
    app->aspect = app->screenAspect = 16.0 / 9.0;
    app->aspect169 = 1;
    settle();
    drawn.clear();
    rec->clear();
    app->drawDialogs(0);
    const gl::Call* v = rec->last("Viewport");
    ASSERT_NE(v, nullptr);
    // The dialogs' viewport is the first one set while they are drawn.
    const gl::Call* wide = nullptr;
    for (const gl::Call& c : rec->calls)
        if (c.name == "Viewport" && !wide) wide = &c;
    ASSERT_NE(wide, nullptr);
    const double vx = wide->args[0], vw = wide->args[2];
    auto pixelX = [&](double units) { return static_cast<int32_t>(std::lround(vx + units * vw / 807)); };
    for (int32_t e : {left, right}) {
        const Drawn* at = nullptr;
        for (const Drawn& dr : drawn)
            if (dr.d == d && dr.e == e) at = &dr;
        ASSERT_NE(at, nullptr);
        const TOZKElement& el = app->diags.dialogs[d].elements[e];
        const int32_t y = static_cast<int32_t>(std::lround((at->y + el.height / 2.0) * 720 / 607));
        struct Case {
            const char* where;
            int32_t x;
            bool hit;
        } cases[] = {{"just inside its left edge", pixelX(at->x + 3), true},
                     {"in its middle", pixelX(at->x + el.width / 2.0), true},
                     {"just inside its right edge", pixelX(at->x + el.width - 3), true},
                     {"left of it", pixelX(at->x - 4), false},
                     {"right of it", pixelX(at->x + el.width + 4), false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(app->getCaptionText(d, e) + ", " + c.where);
            app->routeMouse(5, 5, 1, 1, 0, 0);
            app->routeMouse(c.x, y, 1, 1, 0, 0);
            EXPECT_EQ(app->diags.dialogs[d].elements[e].mouseState == 1, c.hit);
        }
    }
}

TEST_F(RendererTest, TheHighlightFrameHasFourMitredStripsAndATitleStrip) {
    makeRenderer();
    app->texElements = 41;
    app->drawHighlightFrame(10, 20, 100, 50, true, true, 0.5f);
    EXPECT_EQ(rec->last("BindTexture")->args[1], 41);
    const auto prims = primitives(*rec);
    ASSERT_EQ(prims.size(), 5u);
    const double m = 3.0 / 639, w = 103.0 / 639, h = 3.0 / 639;
    struct Corner {
        double x, y, u, v;
    };
    // Top strip: outer edge full, inner edge mitred; cell (v 0.05, u 0.55).
    const Corner top[4] = {{0, 0, 0.8875, 0.38},
                           {m, -h, 0.8875 + 0.08 * m / w, 0.22},
                           {w - m, -h, 0.8875 + 0.08 * (w - m) / w, 0.22},
                           {w, 0, 0.9675, 0.38}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(prims[0].vertices[i].x, top[i].x, kEps) << i;
        EXPECT_NEAR(prims[0].vertices[i].y, top[i].y, kEps) << i;
        EXPECT_NEAR(prims[0].vertices[i].u, top[i].u, kEps) << i;
        EXPECT_NEAR(prims[0].vertices[i].v, top[i].v, kEps) << i;
        EXPECT_NEAR(prims[0].vertices[i].a, 0.4, kEps);
    }
    // Left strip: 3 wide, height + 2 long, mitred at its inner side.
    EXPECT_NEAR(prims[2].vertices[2].x, m, kEps);
    EXPECT_NEAR(prims[2].vertices[2].y, -52.0 / 639 + m, kEps);
    // The title strip: three columns, transparent at the top, brightest in the middle below.
    const auto& title = prims[4];
    ASSERT_EQ(title.mode, static_cast<GLenum>(GL_QUAD_STRIP));
    ASSERT_EQ(title.vertices.size(), 8u);
    EXPECT_NEAR(title.vertices[0].x, 0.012, kEps);
    const double alphas[8] = {0, 0.15, 0, 0.35, 0, 0.35, 0, 0.15};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(title.vertices[i].a, alphas[i], kEps) << i;
    const std::vector<gl::Call> moves = rec->all("Translatef");
    EXPECT_NEAR(moves[1].args[0], 10.0 / 637, kEps);
    EXPECT_NEAR(moves[1].args[1], -20.0 / 637, kEps);
    EXPECT_NEAR(moves[1].args[2], -0.005, kEps);
    EXPECT_EQ(rec->enabled.count(GL_BLEND), 0u);
    EXPECT_EQ(rec->enabled.count(GL_LIGHTING), 1u);
    // The window's frame around the screen in window mode, not in full screen.
    rec->clear();
    app->drawDialogs(0);
    EXPECT_NEAR(rec->all("Translatef")[rec->all("Translatef").size() - 7].args[0], -2.0 / 637, kEps);
    app->fullScreenActive = 1;
    rec->clear();
    app->drawDialogs(0);
    EXPECT_EQ(rec->count("BindTexture"), 0);
}

}  // namespace
