#include "shell/helpviews.h"

#include <algorithm>
#include <vector>

#include "controller/central.h"
#include "controller/helptopics.h"
#include "controller/panels/tablepanels.h"
#include "controller/shellseam.h"
#include "core/base/textseam.h"
#include "core/table/envparam.h"
#include "framework/ozkapp.h"
#include "framework/ui.h"
#include "games/drawdiscard/zibzib.h"
#include "platform/cp1252.h"
#include "shell/Unit1.h"
#include "shell/catalog/catalog.h"
#include "shell/catalog/panels.h"
#include "shell/catalog/screens.h"

namespace helpviews {

namespace {

constexpr char kCR = '\r';
constexpr int32_t kCallAnswer = 56;       // the answer "Zib sagen"
constexpr int32_t kCallReminder = 100;    // the chapter added while the call is offered
constexpr int32_t kOwedCall = 100;        // chapter offset while the seat owes its call
constexpr int32_t kCornerHelpButton = 2;  // the "?" of di_cornerbar
constexpr int32_t kPanelWidth = 65;       // the panel's line estimate width

bool (*pokerGerman)() = nullptr;

TOZKApplication* application() {
    return dynamic_cast<TOZKApplication*>(ozk::instance());
}

bool isShown(TOZKApplication& app, int32_t d) {
    return app.isDialog(d) && app.diags.dialogs[d].shown != 0;
}

struct Rule {
    const char* search;
    std::string replacement;
};

void applyRule(std::string& text, const Rule& rule) {
    uint64_t work = 0;
    helpviews::replaceEvery(text, rule.search, rule.replacement, work);
}

void applyRules(std::string& text, const std::vector<Rule>& rules) {
    for (const Rule& r : rules)
        applyRule(text, r);
}

std::string glyph(int code, const char* after) {
    return std::string(1, static_cast<char>(code)) + after;
}

// The chapter's text, or empty when the container has no chapter of that number.
std::string chapterText(const THelpContainer& c, int32_t number) {
    const THelpChapter& chapter = c.getChapter(number);
    return &chapter == &c.chapters[0] ? std::string() : chapter.text;
}

std::string upper(const std::string& s) {
    return cp1252::toUpper(s);
}

// Every occurrence of term in text (any letter case) as '#' characters.
std::string markTerm(const std::string& text, const std::string& term) {
    std::string marked = text;
    if (term.empty()) return marked;
    const std::string u = upper(text), t = upper(term);
    for (size_t at = u.find(t); at != std::string::npos; at = u.find(t, at + t.size()))
        std::fill(marked.begin() + static_cast<std::ptrdiff_t>(at),
                  marked.begin() + static_cast<std::ptrdiff_t>(at + t.size()), '#');
    return marked;
}

std::string rest(const std::string& entry) {
    return entry.empty() ? entry : entry.substr(1);
}

void setVisibleWithChildren(TOZKApplication& app, int32_t d, int32_t e, bool on) {
    if (!app.isElement(d, e)) return;
    app.setElementVisible(d, e, on ? 1 : 0);
    app.setChildrenVisible(d, e, on ? 1 : 0);
}

}  // namespace

// --- The text filter ---------------------------------------------------------------------------

void setPokerGermanText(bool (*german)()) {
    pokerGerman = german;
}

void replaceEvery(std::string& text, const std::string& search, const std::string& replacement, uint64_t& work) {
    const size_t len = search.size();
    if (len == 0) return;
    // A replacement that holds its own search text would be found again for ever: the search goes
    // on behind it instead.
    const bool selfContained = replacement.find(search) != std::string::npos;
    // The text as it now stands is out + text[in..]. No occurrence begins before `from`: the text
    // there has been searched, and a replacement reaches back less than a search's length. Only the
    // end of out, from `from` on, can still take part in one.
    std::string out;
    out.reserve(text.size());
    size_t in = 0, from = 0;
    for (;;) {
        const size_t size = out.size() + (text.size() - in);
        auto charAt = [&](size_t k) { return k < out.size() ? out[k] : text[in + (k - out.size())]; };
        // An occurrence beginning in the end of out.
        size_t at = std::string::npos;
        for (size_t s = from; s < out.size() && s + len <= size && at == std::string::npos; ++s) {
            size_t k = 0;
            while (k < len && charAt(s + k) == search[k]) ++k;
            work += k + 1;
            if (k == len) at = s;
        }
        // Else the next one in the rest of the text; what lies before it is final.
        if (at == std::string::npos) {
            const size_t start = in + (from > out.size() ? from - out.size() : 0);
            const size_t p = text.find(search, start);
            work += (p == std::string::npos ? text.size() : p + len) - std::min(start, text.size());
            if (p == std::string::npos) break;
            work += p - in;
            out.append(text, in, p - in);
            in = p;
            at = out.size();
        }
        // The occurrence: what of out follows it stays, the rest of it is taken from the text; an
        // "n" right after it goes with it.
        std::string after;
        const size_t end = at + len;
        if (end <= out.size())
            after = out.substr(end);
        else
            in += end - out.size();
        if (!after.empty() && after[0] == 'n')
            after.erase(0, 1);
        else if (after.empty() && in < text.size() && text[in] == 'n')
            ++in;
        out.resize(at);
        out += replacement;
        from = selfContained ? out.size() : (at + 1 > len ? at + 1 - len : 0);
        out += after;
        work += replacement.size() + after.size();
    }
    work += text.size() - in;
    out.append(text, in, std::string::npos);
    text = std::move(out);
}

std::string filtertext(const std::string& textIn) {
    std::string text = textIn;
    const int32_t game = cg.gameType;
    if (game == gtPoker) {
        applyRules(text, {{"Kreuz ", glyph(152, " ")},
                          {"Pik ", glyph(153, " ")},
                          {"Herz ", glyph(154, " ")},
                          {"Karo ", glyph(155, " ")},
                          {"Kreuz,", glyph(152, ",")},
                          {"Pik,", glyph(153, ",")},
                          {"Herz,", glyph(154, ",")},
                          {"Karo.", glyph(155, ".")}});
        const bool german = pokerGerman ? pokerGerman() : !textseam::isEnglish();
        if (german)
            applyRules(text, {{"@call2", "Call"},
                              {"@fold2", "Fold"},
                              {"@raise2", "Raise"},
                              {"@bet2", "Bet"},
                              {"@check2", "Check"},
                              {"@allin2", "All-In"},
                              {"@call", "Mitgehen"},
                              {"@fold", "Passen"},
                              {"@raise", "Erhöhen"},
                              {"@bet", "Setzen"},
                              {"@check", "Weiter"},
                              {"@allin", "Alles setzen"},
                              {"@straight2", "Straight"},
                              {"@straight", "Straße"},
                              {"Two Pairs", "Zwei Paare"},
                              {"Pair", "Paar"},
                              {"Four Of A Kind", "Poker"},
                              {"Three Of A Kind", "Drilling"},
                              {"High Card", "Höchste Karte"},
                              {"(Zwei Paare)", "(Two Pairs)"},
                              {"(Paar)", "(Pair)"},
                              {"(Poker)", "(Four Of A Kind)"},
                              {"(Drilling)", "(Three Of A Kind)"},
                              {"(Höchste Karte)", "(High Card)"}});
        else
            applyRules(text, {{"@straight2", "Straße"},
                              {"@straight", "Straight"},
                              {"@call2", "Mitgehen"},
                              {"@fold2", "Passen"},
                              {"@raise2", "Erhöhen"},
                              {"@bet2", "Setzen"},
                              {"@check2", "Weiter"},
                              {"@allin2", "Alles setzen"},
                              {"@call", "Call"},
                              {"@fold", "Fold"},
                              {"@raise", "Raise"},
                              {"@bet", "Bet"},
                              {"@check", "Check"},
                              {"@allin", "All-In"}});
        return text;
    }
    if (game != gtCanasta && envParam.deck == 2)
        applyRules(text, {{"die andere Kreuz Dame", "den anderen Eichel Ober"},
                          {"eine Kreuz Dame", "einen Eichel Ober"},
                          {"ie Kreuz Dame", "er Eichel Ober"},
                          {"er Kreuz Dame", "em Eichel Ober"},
                          {"Kreuz", "Eichel"},
                          {"Pik", "Grün"},
                          {"Karo", "Schellen"},
                          {"Bube", "Unter"},
                          {"Dame", "Ober"}});
    if (game == gtZibZib)
        applyRules(text, {{"Karo", "Gelb"}, {"Herz", "Grün"}, {"Pik", "Rot"}, {"Kreuz", "Blau"}});
    return text;
}

// --- The help panel ------------------------------------------------------------------------------

int32_t lineEstimate(const std::string& textIn, int32_t width) {
    std::string text = textIn;
    int32_t lines = 0;
    for (size_t cr = text.find(kCR); cr != std::string::npos; cr = text.find(kCR)) {
        lines += static_cast<int32_t>((cr + 1) / 70) + 1;
        text.erase(0, cr + 1);
    }
    const int32_t per = width - 3;
    if (per > 0) lines += static_cast<int32_t>(text.size()) / per;
    return lines;
}

int32_t panelHeight(int32_t lines) {
    static const int32_t kHeights[] = {77, 100, 130, 160, 190, 220, 250, 290, 330, 370, 410};
    return kHeights[std::clamp(lines, 0, 10)];
}

std::string innerHelpText() {
    const TBlender& bl = cg.gs.bl;
    const bool zibzib = cg.gameType == gtZibZib;
    // 1. The chapter; a decision without one has no text (never the "not found" chapter's "0").
    const int32_t chapter = bl.pendingDecision + (zibzib && zibzib::owesZibCall() ? kOwedCall : 0);
    std::string text = chapterText(rulesHelpContainer, chapter);
    if (text.empty()) return text;
    // 2. Zib-Zib: the call's reminder while it is offered, in front of the text's closing line break.
    if (zibzib) {
        std::string extra;
        const int32_t n = bl.choiceCount;
        if (bl.choicesShown && n >= 1 && n <= 8 && bl.choiceValues[n] == kCallAnswer)
            extra = rest(chapterText(rulesHelpContainer, kCallReminder));
        const size_t at = text.size() >= 2 ? text.size() - 2 : 0;
        text.insert(at, " " + extra);
    }
    return text;
}

void showinnerhelp(TOZKApplication& app) {
    std::string text = innerHelpText();
    if (text.empty() || text == "0") return;
    const int32_t d = catalog::di_helppanel;
    if (TOZKDialog* dl = app.isDialog(d) ? app.dialog(d) : nullptr)
        dl->height = static_cast<int16_t>(panelHeight(lineEstimate(text, kPanelWidth)));
    if (cg.gameType == gtBlackjack && text.size() > 80) text.insert(text.begin(), kCR);
    if (app.isElement(d, catalog::helpPanelText)) app.setCaption(d, catalog::helpPanelText, text, 0);
    if (app.isDialog(d)) app.setDialogShown(d, 1);
    if (app.isElement(catalog::di_cornerbar, kCornerHelpButton))
        app.setElementVisible(catalog::di_cornerbar, kCornerHelpButton, 0);
}

void setHelpButton(TOZKApplication& app, bool shown) {
    const int32_t d = catalog::di_helppanel;
    if (!shown && app.isElement(d, catalog::helpPanelText)) app.setCaption(d, catalog::helpPanelText, "", 0);
    if (isShown(app, d)) app.hideDialog(d);
    if (app.isElement(catalog::di_cornerbar, kCornerHelpButton))
        app.setElementVisible(catalog::di_cornerbar, kCornerHelpButton, shown ? 1 : 0);
}

void bildrebuild(TOZKApplication& app) {
    // 1. The rules through the filter again.
    rulesHelpContainer.reload();
    // 2. The open panel.
    const int32_t d = catalog::di_helppanel;
    if (isShown(app, d)) {
        std::string text = rulesHelpContainer.getChapter(cg.gs.bl.pendingDecision).text;
        if (cg.gameType == gtBlackjack && text.size() > 80) text.insert(text.begin(), kCR);
        if (app.isElement(d, catalog::helpPanelText)) app.setCaption(d, catalog::helpPanelText, text, 0);
        if (text.empty() || text == "0") app.hideDialog(d);
    }
    // 3. The seats' name plates.
    const int32_t hud = tablepanels::di_ipanel;
    for (int32_t s = 1; s <= cg.playerCount && s <= 11; ++s) {
        const int32_t e = tablepanels::hudPlateA[s];
        if (app.isElement(hud, e)) app.setCaption(hud, e, filtertext(app.getCaption(hud, e, 0)), 0);
    }
    // 4. Doppelkopf's solo captions, in the card words of the design. Their words are German: the
    // English dialog keeps the captions its language gave it.
    if (textseam::isEnglish()) return;
    const int32_t doko = catalog::dia_regeln[gtDoppelkopf];
    const struct {
        int32_t element;
        const char* caption;
    } solos[] = {{48, "Buben-Damensolo"},
                 {46, "Bubensolo"},
                 {47, "Damensolo"},
                 {23, "Karlchen Müller (Letzten Stich mit Kreuz Bube machen)"}};
    for (const auto& s : solos)
        if (doko != 0 && app.isElement(doko, s.element))
            app.setCaption(doko, s.element, filtertext(s.caption), 0);
}

// --- The help browser ----------------------------------------------------------------------------

void buildhelp(TOZKApplication& app, const std::string& topic) {
    const int32_t d = Unit1::di_hilfe;
    if (!app.isDialog(d)) return;
    const catalog::HelpElements& h = catalog::hilfe;
    const bool document = !topic.empty();
    // The contents list goes with its tab: over the whole-page text it would hide the document.
    for (int32_t e : {h.topicsLabel, h.searchLabel, h.contentsTab, h.searchTab, h.textUnder, h.topics})
        setVisibleWithChildren(app, d, e, !document);
    setVisibleWithChildren(app, d, h.textWhole, document);
    if (document) {
        app.setCaption(d, 1, app.getFragment("f_eulacaption"), 0);
        helpContainer.loadTopic(topic);
        helpContainer.showTopicList(h.textWhole);
    } else {
        app.setCaption(d, 1, app.getFragment("f_helpcaption"), 0);
        const int32_t game = cg.gameType <= 17 ? cg.gameType : 0;
        helpContainer.loadTopic(gameFileNames[game].str());
        helpContainer.showTopicList(h.textUnder);
    }
    for (int32_t e : {h.contentsTab, h.searchTab})
        if (app.isElement(d, e)) app.selectTabPage(d, e, 1);
}

void openHelpBrowser(TOZKApplication& app) {
    buildhelp(app, std::string());
    if (app.isDialog(Unit1::di_hilfe)) app.showDialog(Unit1::di_hilfe);
}

void writehelptext(TOZKApplication& app, int32_t list, const std::string& title, const std::string& subtitle,
                   const std::string& textIn, const std::string& term) {
    const int32_t d = Unit1::di_hilfe;
    if (!app.isElement(d, list)) return;
    // 1. The list emptied, one column.
    app.setCurrentDialog(d);
    app.resetList(d, list, 1);
    app.element(d, list)->pressPointer = 1;
    // 2. The heading.
    app._addstring(list, "^  " + title + (subtitle.empty() ? std::string() : ": " + subtitle), 0);

    // 3. Word wrap: a line ends at a carriage return or where the next word would pass the list's
    //    right edge; the word then starts the next line.
    std::string text = textIn;
    if (!text.empty() && text[0] == kCR) text.erase(0, 1);
    const int32_t fontBefore = ui::skin().currentFont;
    ui::skin().currentFont = 1;
    const double limit = (app.element(d, list)->width - 40) - 42 / app.getAspect();
    auto tooLong = [&](const std::string& line) {
        return app.getTextWidth(line, false) * 11.5 / 0.82 + 10 >= limit;
    };
    std::string line, word;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != kCR) {
            line += c;
            word += c;
        }
        if (c != kCR && c != ' ') continue;
        const bool overflow = tooLong(line);
        if (overflow && line.size() <= word.size()) {
            // A word wider than the list stands alone on its line: carrying it on would overflow
            // again at every break.
            app._addstring(list, " " + line, 0);
            line.clear();
            word.clear();
            continue;
        }
        if (!overflow && c == ' ') {
            word.clear();
            continue;
        }
        if (overflow && c == kCR) text.insert(i + 1, 1, kCR);  // the carried word ends its own line
        if (!overflow) word.clear();                           // a plain line break takes the whole line
        line.resize(line.size() - word.size());
        app._addstring(list, " " + line, 0);
        line = word;
        if (c == ' ') word.clear();
    }
    ui::skin().currentFont = fontBefore;
    app._addstring(list, " ", 0);

    // 4. The search marks; a word broken across two rows is marked on both.
    const int32_t n = app.element(d, list)->Stringscount;
    int32_t first = n;
    std::vector<std::string> rows(static_cast<size_t>(n) + 2);
    for (int32_t j = 1; j <= n; ++j)
        rows[static_cast<size_t>(j)] = rest(app.getListEntry(d, list, j));
    for (int32_t j = 1; j <= n; ++j) {
        const std::string& prev = j > 1 ? rows[static_cast<size_t>(j - 1)] : std::string();
        const std::string& cur = rows[static_cast<size_t>(j)];
        const std::string& next = j < n ? rows[static_cast<size_t>(j + 1)] : std::string();
        const std::string joined = prev + cur + next;
        if (!term.empty() && upper(joined).find(upper(term)) != std::string::npos && j - 2 < first)
            first = j - 2;
        std::string marker = markTerm(joined, term).substr(prev.size(), cur.size());
        if (j == 1 && !marker.empty()) marker.erase(0, 1);
        app.setCurrentDialog(d);
        app._addstring(list, marker, j);
    }
    // 5. The renderer highlights only with the search word set.
    app.setThirdText(d, list, term);
    // 6. The first row shown: the top, or the row above the first hit.
    TOZKElement* el = app.element(d, list);
    const int32_t down = el->linkCount >= 2 ? el->links[2] : 0;
    const int32_t scroller = el->linkCount >= 3 ? el->links[3] : 0;
    el->TopIndex = static_cast<int16_t>(term.empty() ? -1 : first);
    const int32_t order[2] = {term.empty() ? scroller : down, term.empty() ? down : scroller};
    for (int32_t child : order)
        if (app.isElement(d, child)) app.activateElement(d, child);
}

// --- Commands ------------------------------------------------------------------------------------

void onHelpPanel(TOZKApplication& app, int32_t element) {
    if (element != catalog::helpPanelButton) return;
    for (int32_t d : {catalog::di_helppanel, catalog::di_tutorialpanel})
        if (isShown(app, d)) app.hideDialog(d);
    if (app.isElement(catalog::di_cornerbar, kCornerHelpButton))
        app.setElementVisible(catalog::di_cornerbar, kCornerHelpButton, 1);
}

void onHelpBrowser(TOZKApplication& app, int32_t element) {
    const int32_t d = Unit1::di_hilfe;
    const catalog::HelpElements& h = catalog::hilfe;
    if (element == 0 || !app.isDialog(d)) return;
    if (element == h.back) {
        app.closeDialog(d);
    } else if (element == h.newSearch) {
        app.selectTabPage(d, h.searchTab, 1);
    } else if (element == h.searchButton) {
        helpContainer.search(app.getCaption(d, h.searchEdit, 0));
        if (app.element(d, h.results)->Stringscount >= 2) app.selectTabPage(d, h.searchTab, 2);
    } else if (element == h.results) {
        const int32_t k = app.getSelIndex(d, h.results);
        if (k < 1 || k > helpContainer.searchHits.count) return;
        const THelpIndex& hit = helpContainer.searchHits.items[k];
        if (hit.chapter < 1 || hit.chapter > helpContainer.chapterCount) return;
        const THelpChapter& c = helpContainer.chapters[hit.chapter];
        writehelptext(app, h.textUnder, c.parent, c.title, c.text, hit.term);
    } else if (element == h.topics) {
        // Row k is chapter k; a heading row shows the first entry after it.
        int32_t k = app.getSelIndex(d, h.topics);
        if (k < 1) return;
        while (k <= helpContainer.chapterCount && helpContainer.chapters[k].level >= 1)
            ++k;
        if (k > helpContainer.chapterCount) return;
        const THelpChapter& c = helpContainer.chapters[k];
        writehelptext(app, h.textUnder, c.parent, c.title, c.text, std::string());
    }
}

// --- Services ------------------------------------------------------------------------------------

void install() {
    shellseam::Services s = shellseam::services();
    s.showInnerHelp = [] {
        if (TOZKApplication* app = application()) showinnerhelp(*app);
    };
    s.setHelpButton = [](bool shown) {
        if (TOZKApplication* app = application()) setHelpButton(*app, shown);
    };
    s.filterText = [](const std::string& text) { return filtertext(text); };
    s.writeHelpText = [](int32_t list, const std::string& heading, const std::string& title,
                         const std::string& text, const std::string& term) {
        if (TOZKApplication* app = application()) writehelptext(*app, list, heading, title, text, term);
    };
    s.helpDialog = [] { return Unit1::di_hilfe; };
    s.helpChapterList = [] { return catalog::hilfe.topics; };
    s.helpHitList = [] { return catalog::hilfe.results; };
    s.helpTextElement = [] { return catalog::hilfe.textUnder; };
    shellseam::setServices(s);
}

void uninstall() {
    shellseam::Services s = shellseam::services();
    s.showInnerHelp = nullptr;
    s.setHelpButton = nullptr;
    s.filterText = nullptr;
    s.writeHelpText = nullptr;
    s.helpDialog = s.helpChapterList = s.helpHitList = s.helpTextElement = nullptr;
    shellseam::setServices(s);
}

}  // namespace helpviews
