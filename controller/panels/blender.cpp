// The decision bar's rows: what a decision kind lets the seat whose turn it is do (draw, play,
// which piles) and which answer buttons it sees. The kinds form one numbering shared by all
// games; the first row that matches the requested kind (and its game) wins.
#include <string>
#include <vector>

#include "controller/central.h"
#include "controller/shellseam.h"
#include "core/base/gameid.h"
#include "core/base/textseam.h"
#include "core/cards/gtool.h"
#include "core/cards/skat_1.h"
#include "core/table/decisionfacts.h"
#include "core/table/envparam.h"
#include "core/table/gameentry.h"

using namespace gameid;
using namespace decisionfacts;

namespace {

const gameentry::Roles& roles() {
    return gameentry::of(cg.gameType);
}

int32_t fact(int32_t f, int32_t arg = 0) {
    return roles().decisionFact(f, arg);
}

std::string text(int32_t t, int32_t arg = 0) {
    return roles().decisionText(t, arg);
}

std::string frag(const std::string& key, const std::string& s1 = std::string()) {
    return textseam::getFragment(key, s1);
}

// "!" + a fragment: shown as it stands, without the framework's caption translation.
std::string bang(const std::string& key) {
    return "!" + frag(key);
}
std::string bangSpace(const std::string& key) {
    return "! " + frag(key);
}

std::string suitName(int32_t suit) {
    return gtool::suitName(skat_1::makeCard(kRank7, suit));
}

// A suit button's caption. The list ends at the first empty caption, so a suit the tables do not
// name yet (before the texts are read) takes the deck's own name: a question must never wait for
// buttons that are not there.
std::string suitButton(int32_t suit) {
    const std::string name = suitName(suit);
    if (!name.empty() || suit < 1 || suit > 4) return name;
    static const char* const kFrench[5] = {"", "Kreuz", "Pik", "Herz", "Karo"};
    static const char* const kGerman[5] = {"", "Eichel", "Grün", "Herz", "Schellen"};
    return envParam.deck == 2 ? kGerman[suit] : kFrench[suit];
}

// The seat's name as the table shows it.
std::string seatName(int32_t seat) {
    return seat >= 1 && seat <= 6 ? cg.playerNames[seat].str() : std::string();
}

int32_t heldCards(int32_t pile) {
    if (pile < 1 || pile > kPileCount) return 0;
    const int32_t n = spieler[pile].count;
    return n < 0 ? 0 : (n > kMaxCards ? kMaxCards : n);
}

bool holdsCard(int32_t seat, int32_t rank, int32_t suit) {
    for (int32_t i = 1; i <= heldCards(seat); ++i)
        if (spieler[seat].k[i].rank == rank && spieler[seat].k[i].suit == suit) return true;
    return false;
}

// The current seat holds a card the game lets it play now.
bool hasPlayableCard(int32_t seat) {
    const gameentry::Roles& r = roles();
    for (int32_t i = 1; i <= heldCards(seat); ++i)
        if (r.isCardPlayable(spieler[seat].k[i].code())) return true;
    return false;
}

// The notation of the rows: "none", "play", "draw".
void none(TBlender& bl) {
    bl.mayDraw = 0;
    bl.mayPlayCard = 0;
    bl.choicesShown = 1;
}
void play(TBlender& bl) {
    bl.mayDraw = 0;
    bl.mayPlayCard = 1;
}
void draw(TBlender& bl) {
    bl.mayDraw = 1;
    bl.mayPlayCard = 0;
}

// Schwimmen's turn: a hand card may be laid, and the table's cards answer the pointer too, so that
// an exchange can be chosen from either end (the game itself takes only the hand card here).
void schwimmenTurn(TBlender& bl) {
    bl.mayDraw = 1;
    bl.mayPlayCard = 1;
    bl.drawPile = 12;
    bl.choicesShown = 1;
}

// The answer buttons from a list; countFrom 2 is the Schafkopf and Jass form, which counts the
// first button in any case.
void setButtons(TBlender& bl, const std::vector<TChoice>& choices, int32_t countFrom = 1) {
    for (int32_t i = 1; i <= 8; ++i) {
        const bool given = i <= static_cast<int32_t>(choices.size());
        bl.choiceTexts[i].set(given ? choices[i - 1].caption : std::string());
        bl.choiceValues[i] = static_cast<int16_t>(given ? choices[i - 1].value : 0);
    }
    bl.choiceTexts[0].set(std::string());
    bl.choicesShown = 1;
    int32_t n = countFrom - 1;
    for (int32_t i = countFrom; i <= 8 && !bl.choiceTexts[i].empty(); ++i)
        ++n;
    bl.choiceCount = n;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// --- Zib-Zib ------------------------------------------------------------------------------------

struct ZibSeat {
    bool playable = false;
    bool twoCards = false;
    bool called = false;
};

ZibSeat zibSeat(int32_t seat) {
    ZibSeat z;
    z.playable = hasPlayableCard(seat);
    z.twoCards = heldCards(seat) == 2;
    z.called = seat >= 1 && seat <= 6 && cg.gs.zibzib.options.zibCalled[seat] != 0;
    return z;
}

// A stacked draw-two or skip card: the count rises unless the seat has called, holds two cards,
// could play and must call.
void raiseStack(TZibZibOptions& o, const ZibSeat& z, bool stacking) {
    if (!(stacking || o.stackCount == 0)) return;
    if (z.called && z.twoCards && z.playable && o.callDuty) return;
    o.stackCount += 1;
}

// --- Schafkopf filters --------------------------------------------------------------------------

// A Sauspiel calls an Ace of a suit the seat holds a plain card of: its Ober and Unter are trumps.
bool holdsPlainSuitCard(int32_t seat, int32_t suit) {
    for (int32_t i = 1; i <= heldCards(seat); ++i) {
        const TCard& c = spieler[seat].k[i];
        if (c.suit == suit && c.rank != kRankQueen && c.rank != kRankJack) return true;
    }
    return false;
}

// The suit list of a Sauspiel: not Herz, a suit the seat holds a plain card of, and not the suit
// of its own Ace unless the rules allow calling it.
bool mayCallSuit(int32_t seat, int32_t suit) {
    const bool ownAce = fact(kCallOwnAceAllowed) != 0;
    return suit != 3 && holdsPlainSuitCard(seat, suit) && (ownAce || !holdsCard(seat, kRankAce, suit));
}

// A Sauspiel without a suit to call would ask a suit list without buttons.
bool anySuitToCall(int32_t seat) {
    for (int32_t suit = 1; suit <= 4; ++suit)
        if (mayCallSuit(seat, suit)) return true;
    return false;
}

void filterSchafkopfGames(TCG& c, int32_t kind) {
    TBlender& bl = c.gs.bl;
    const int32_t seat = c.gs.akspieler;
    const bool tout = fact(kSchafkopfToutAllowed) != 0;
    const bool sie = fact(kSchafkopfSieAllowed) != 0 && fact(kSchafkopfHasSie, seat) != 0;
    const bool threeAces = holdsCard(seat, kRankAce, 1) && holdsCard(seat, kRankAce, 2) && holdsCard(seat, kRankAce, 4);
    for (int32_t i = bl.choiceCount; i >= 1; --i) {
        const std::string caption = bl.choiceTexts[i].str();
        const int32_t v = bl.choiceValues[i];
        bool drop = !tout && endsWith(caption, "out");
        if ((v == 6 || v == 5 || v == 7) && !fact(kSchafkopfGameAllowed, v)) drop = true;
        if (v == 1 && !sie) drop = true;
        if (v == 8 && ((threeAces && !fact(kSauspielWithAces)) || !anySuitToCall(seat))) drop = true;
        if (drop) c.removeChoice(i);
    }
    if (kind == 94 || fact(kSchafkopfBids) <= 1) return;
    // Only games that outbid the highest bid stay open; a Tout may be enough.
    const int32_t highest = fact(kSchafkopfHighestRank);
    for (int32_t i = bl.choiceCount; i >= 2; --i) {
        const int32_t v = bl.choiceValues[i];
        if (fact(kSchafkopfGameRank, v) > highest) break;
        if (fact(kSchafkopfToutRank, v) > highest && tout) {
            bl.choiceTexts[i].set(bl.choiceTexts[i].str() + "-Tout");
        } else {
            bl.choiceTexts[i].set("X" + bl.choiceTexts[i].str());
            bl.choiceCount -= 1;
        }
    }
}

void filterSchafkopfSuits(TCG& c) {
    TBlender& bl = c.gs.bl;
    const int32_t seat = c.gs.akspieler;
    if (fact(kSchafkopfSeatState, seat) != 8) return;
    for (int32_t i = bl.choiceCount; i >= 1; --i)
        if (!mayCallSuit(seat, bl.choiceValues[i])) c.removeChoice(i);
}

// --- The rows -----------------------------------------------------------------------------------

// Canasta's meld decision (kind 82).
void canastaMeld(TCG& c) {
    TBlender& bl = c.gs.bl;
    const int32_t seat = c.gs.akspieler;
    bl.mayDraw = 1;
    bl.mayPlayCard = 1;
    bl.choicesShown = 1;
    bl.drawPile = 12;
    bl.discardTarget = 1;
    const TCardCode mustLay = TCardCode::fromRaw(static_cast<uint32_t>(fact(kCanastaMustLay)));
    const bool mustLayCard = !isNoCard(mustLay);
    const bool firstMeldMade = fact(kCanastaFirstMeldMade) != 0;
    std::vector<TChoice> buttons = {{bang("f_canasta_melden"), 82}, {bang("f_canasta_neubeginnen"), 83}};
    const bool mayFinish = !fact(kCanastaCanastaFlag) || fact(kCanastaPointsLaid) >= fact(kCanastaMinimum) ||
                           !fact(kCanastaNeedsFirstMeld) ||
                           (!firstMeldMade && heldCards(seat) <= 1 && fact(kCanastaState) != 13);
    const bool lastCardWithoutCanasta = heldCards(seat) == 1 && !fact(kCanastaTeamHasCanasta);
    if (!mustLayCard && mayFinish && !lastCardWithoutCanasta) buttons.push_back({bang("f_canasta_fertig"), 37});
    setButtons(bl, buttons);
    if (!firstMeldMade) {
        std::string info = std::to_string(fact(kCanastaPointsLaid)) + frag("f_dialog_von") +
                           std::to_string(fact(kCanastaMinimum)) + frag("f_canasta_mindestpunkt");
        if (mustLayCard) info += ", " + frag("f_canasta_bitte_legen") + gtool::cardName(mustLay);
        bl.choiceTexts[0].set("X" + info);
    }
    bl.pendingDecision = 82;
}

// Returns true when a row matched; pending is what pendingDecision becomes.
bool buildRow(TCG& c, int32_t kind) {
    TGameState& gs = c.gs;
    TBlender& bl = gs.bl;
    const int32_t game = c.gameType;
    const int32_t seat = gs.akspieler;
    auto pending = [&](int32_t p) {
        bl.pendingDecision = p;
        return true;
    };

    switch (kind) {
        // --- Poker ---
        case 100:
            none(bl);
            setButtons(bl, {{bang("f_dialog_fertig"), 37}, {"!All In", 77}});
            return pending(100);
        case 102:
            none(bl);
            setButtons(bl, {{bang("f_dialog_weiter"), 37}});
            bl.choiceTexts[0].set(text(kPokerPotText));
            return pending(102);
        case 98: {
            none(bl);
            const int32_t toCall = fact(kPokerToCall);
            std::vector<TChoice> b = {{"!" + text(kPokerBetActionText, 3), 43}};
            if (toCall > 0)
                b.push_back({"!" + text(kPokerBetActionText, 2) + " " + text(kPokerMoneyText, toCall), 99});
            else
                b.push_back({"!" + text(kPokerBetActionText, 2), 42});
            b.push_back({"!" + text(kPokerBetActionText, 0) + " " + text(kPokerMoneyText, fact(kPokerRaiseStep)), 100});
            b.push_back({"!" + text(kPokerBetActionText, 4), 101});
            setButtons(bl, b);
            return pending(98);
        }
        // --- Blackjack ---
        case 106:
            none(bl);
            // The bet as money, as the stake buttons caption it.
            setButtons(bl, {{"!" + frag("f_dialog_bet") + text(kPokerMoneyText, fact(kBlackjackStake)) +
                                 frag("f_dialog_setzen"),
                             0}});
            return pending(106);
        case 107:
            none(bl);
            if (fact(kBlackjackCanDouble)) {
                setButtons(bl, {{bang("f_dialog_verdoppeln"), 109},
                                {bang("f_dialog_karteziehen"), 75},
                                {bang("f_dialog_keinekarte"), 37}});
                return pending(109);
            }
            setButtons(bl, {{bang("f_dialog_karteziehen"), 75}, {bang("f_dialog_keinekarte"), 37}});
            return pending(107);
        // --- Schafkopf ---
        case 97:
            none(bl);
            setButtons(bl, {{bang("f_skat_spielansagen"), 96}, {bang("f_skat_passen"), 43}});
            return pending(97);
        // The games' own names stand as they are in either language (the English help calls them
        // so too); every other answer comes from the texts, in the player's language.
        case 94:
            none(bl);
            setButtons(bl, {{"!Tout", 94}, {"!Normal", 95}});
            return pending(94);
        case 93: {
            none(bl);
            const int32_t bids = fact(kSchafkopfBids);
            if (bids >= 1) {
                setButtons(bl, {{bang("f_schafkopf_auchspielen"), 93}, {bang("f_dialog_weiter"), 37}});
                const std::string name = seatName(fact(kSchafkopfBidder));
                bl.choiceTexts[0].set(bids == 1 ? "!" + frag("f_schafkopf_willspielen", name)
                                                : "!" + name + ": " + text(kSchafkopfGameText));
            } else {
                setButtons(bl, {{bang("f_schafkopf_spielen"), 93}, {bang("f_dialog_weiter"), 37}});
            }
            return pending(93);
        }
        case 91:
            none(bl);
            setButtons(bl, {{suitButton(1), 1}, {suitButton(2), 2}, {suitButton(3), 3}, {suitButton(4), 4}}, 2);
            filterSchafkopfSuits(c);
            return pending(91);
        case 92:
            none(bl);
            if (fact(kSchafkopfBidCounter) == 1)
                setButtons(bl,
                           {{bang("f_skat_passen"), 43}, {"!Sie", 1}, {"!Farbsolo", 2}, {"!Wenz", 3}, {"!Geier", 4},
                            {"!Farbwenz", 5}, {"!Farbgeier", 6}, {"!Bettel", 7}},
                           2);
            else
                setButtons(bl,
                           {{"!Sie", 1}, {"!Farbsolo", 2}, {"!Wenz", 3}, {"!Geier", 4}, {"!Farbwenz", 5},
                            {"!Farbgeier", 6}, {"!Bettel", 7}, {"!Sauspiel", 8}},
                           2);
            filterSchafkopfGames(c, kind);
            return pending(92);
        default:
            break;
    }

    // --- Doppelkopf (the Go Fish rows of 118 and 120 come later) ---
    if (kind == 120 && game != kGoFish) {
        none(bl);
        setButtons(bl, {{bang("f_doko_mitnehmen"), 120}, {bang("f_doko_nichtmitnehmen"), 0}});
        return pending(120);
    }
    if (kind == 118 && game != kGoFish) {
        play(bl);
        if (heldCards(pileStock) > 0) bl.mayDraw = 1;
        if (heldCards(pileStock) == 3) {
            bl.choicesShown = 1;
            bl.mayPlayCard = 0;
            setButtons(bl, {{bang("f_dialog_fertig"), 37}});
        }
        return pending(118);
    }
    switch (kind) {
        case 47: {
            play(bl);
            if (game == kDoppelkopf) {
                const bool announce = fact(kDokoMayAnnounce, seat) != 0;
                const bool schwein = fact(kDokoSchweinPossible) != 0;
                if (announce || schwein) {
                    bl.choicesShown = 1;
                    const std::string name = text(kDokoAnnouncementName);
                    if (announce && schwein)
                        setButtons(bl, {{name, 0}, {bang("f_doko_schweinspielen"), 126}});
                    else if (schwein)
                        setButtons(bl, {{bang("f_doko_schweinspielen"), 126}});
                    else
                        setButtons(bl, {{name, 0}});
                }
            }
            return pending(47);
        }
        case 89:
            none(bl);
            setButtons(bl, {{text(kDokoAnnouncementName), 89}, {bang("f_doko_keineansage"), 0}});
            return pending(89);
        case 88: {
            none(bl);
            std::vector<TChoice> b;
            for (int32_t type : {8, 6, 5, 1, 2, 3, 4, 7}) {
                if (!fact(kDokoSoloAllowed, type)) continue;
                b.push_back({type == 7 ? bang("f_doko_fleischlos") : "!" + text(kDokoSoloWord, type), type});
            }
            setButtons(bl, b);
            return pending(88);
        }
        case 66: {
            none(bl);
            if (game != kDoppelkopf) {
                setButtons(bl, {{bang("f_skat_gesund"), 66}, {bang("f_skat_grandhand"), 84}});
                return pending(66);
            }
            std::vector<TChoice> b = {{bang("f_skat_gesund"), 66}};
            const bool plain = fact(kDokoNoSpecialOptions) && !fact(kDokoBothClubQueens, seat) &&
                               !fact(kDokoCanDeclarePoverty) && !fact(kDokoCanThrowIn);
            if (!plain) b.push_back({bang("f_skat_vorbehalt"), 84});
            if (fact(kDokoSchweinPossible)) b.push_back({bang("f_doko_schwein"), 126});
            setButtons(bl, b);
            return pending(66);
        }
        case 84: {
            none(bl);
            std::vector<TChoice> b;
            const bool marriage = fact(kDokoMarriagePossible, seat) != 0;
            const bool soloLeftOut = fact(kDokoNoSpecialOptions) && marriage;
            if (!soloLeftOut) {
                if (fact(kDokoMandatorySolos) && fact(kDokoOwesSolo, seat))
                    b.push_back({bang("f_doko_pflichtsolo"), 85});
                else if (fact(kDokoMandatorySolos))
                    b.push_back({bang("f_doko_lustsolo"), 86});
                else
                    b.push_back({"!Solo", 86});
            }
            if (marriage) b.push_back({bang("f_doko_hochzeit"), 87});
            int32_t extra = 0;
            if (fact(kDokoCanDeclarePoverty) && extra < 2) b.push_back({bang("f_doko_armut"), 118}), ++extra;
            if (fact(kDokoCanThrowIn) && extra < 2) b.push_back({bang("f_doko_schmeissen"), 119}), ++extra;
            if (fact(kDokoMayPass) && extra < 2) b.push_back({bang("f_skat_passen"), 43}), ++extra;
            setButtons(bl, b);
            return pending(84);
        }
        // --- Rommé and Canasta ---
        case 80:
            play(bl);
            // Gin Rummy's discard keeps the bar for its hint, without an answer: the knock's
            // button of the decision before would stand there enabled and take no click.
            if (game == kRomme && gs.romme.variantGinRummy) setButtons(bl, {});
            return pending(80);
        case 125:
        case 79:
            bl.mayDraw = 1;
            bl.mayPlayCard = 1;
            bl.drawPile = 12;
            bl.discardTarget = 1;
            bl.choicesShown = 1;
            if (kind == 125)
                setButtons(bl, {{bang("f_canasta_neubeginnen"), 83},
                                {bang("f_romme_auslegen"), 79},
                                {bang("f_romme_fertig"), 0}});
            else
                setButtons(bl, {{bang("f_romme_auslegen"), 79}, {bang("f_romme_fertig"), 0}});
            return pending(kind);
        case 78:
            draw(bl);
            if (fact(kGinBeforeSecondDraw)) {
                bl.drawPile = 13;
                setButtons(bl, {{bang("f_ginrummy_drawupcard"), 78}, {bang("f_ginrummy_pass"), 43}});
                return pending(77);
            }
            bl.drawPile = 11;
            bl.drawPile2 = 13;
            return pending(78);
        case 82:
            canastaMeld(c);
            return true;
        case 81:
            draw(bl);
            // The meld count belongs to the meld decision: kept here it would be the last
            // melding seat's, read by the seat that draws as its own.
            bl.choiceTexts[0].set(std::string());
            bl.drawPile = 11;
            if (fact(kCanastaMayTakeDiscard)) bl.drawPile2 = 13;
            return pending(81);
        case 71:
            play(bl);
            bl.drawPile = 13;
            if (fact(kGinBeforeSecondDraw)) return pending(70);
            bl.choicesShown = 1;
            setButtons(bl, {{bang("f_ginrummy_klopfen"), 71}});
            return pending(71);
        // --- Schwimmen ---
        case 75:
            draw(bl);
            bl.drawPile = 12;
            return pending(75);
        case 70:
            schwimmenTurn(bl);
            setButtons(bl, {{bang("f_schwimmen_schieben"), 72}, {bang("f_schwimmen_klopfen"), 71}});
            return pending(70);
        case 76:
            schwimmenTurn(bl);
            setButtons(bl, {{bang("f_schwimmen_schieben"), 72},
                            {bang("f_schwimmen_klopfen"), 71},
                            {bang("f_schwimmen_alletauschen"), 77}});
            return pending(70);
        case 69:
            none(bl);
            setButtons(bl, {{bang("f_schwimmen_neuekarten"), 69}, {bang("f_schwimmen_behalten"), 0}});
            return pending(69);
        // --- Skat ---
        case 68:
            none(bl);
            setButtons(bl, {{bang("f_skat_jungfrausagen"), 68}, {bang("f_skat_nichtssagen"), 0}});
            return pending(68);
        case 44:
        case 63:
        case 64:
        case 65: {
            none(bl);
            static const char* const say[] = {"f_skat_kontra", "f_skat_re", "f_skat_sup", "f_skat_hirsch"};
            static const char* const no[] = {"f_skat_keinkontra", "f_skat_keinre", "f_skat_keinsup",
                                             "f_skat_keinhirsch"};
            const int32_t k = kind == 44 ? 0 : kind - 62;
            setButtons(bl, {{bangSpace(say[k]), k + 1}, {bangSpace(no[k]), -1}});
            return pending(kind);
        }
        case 58:
            play(bl);
            return pending(58);
        case 59:
            none(bl);
            setButtons(bl, {{bang("f_skat_spitzeansagen"), 61}, {bangSpace("f_skat_keinespitze"), 62}});
            return pending(59);
        case 57:
            none(bl);
            setButtons(bl, {{bang("f_skat_null"), 1}, {bang("f_skat_nullouv"), 4}});
            return pending(57);
        case 56:
            none(bl);
            setButtons(bl, {{bang("f_skat_nichtssagen"), 1},
                            {bangSpace("f_skat_schneider"), 2},
                            {bangSpace("f_skat_schwarz"), 3},
                            {bangSpace("f_skat_ouvert"), 4}});
            return pending(56);
        case 55:
            none(bl);
            setButtons(bl, {{bang("f_dialog_spielkein"), 14},
                            {"! " + suitName(1), 1},
                            {"! " + suitName(2), 2},
                            {"! " + suitName(3), 3},
                            {"! " + suitName(4), 4},
                            {"! Grand", 11},
                            {"! Null", 10}});
            return pending(55);
        case 53:
            draw(bl);
            if (fact(kSkatDrawBlocked)) bl.mayDraw = 0;
            bl.choicesShown = 1;
            setButtons(bl, {{bangSpace("f_dialog_fertig"), 53}});
            return pending(53);
        case 54:
            bl.mayDraw = fact(kSkatDrawBlocked) ? 0 : 1;
            bl.mayPlayCard = 1;
            return pending(54);
        case 52:
            none(bl);
            setButtons(bl, {{bangSpace("f_skat_einpassen"), 52}});
            return pending(52);
        case 60:
            none(bl);
            setButtons(bl, {{bang("f_skat_ohnerum"), 51}, {bangSpace("f_skat_rum"), 46}, {bangSpace("f_skat_handspiel"), 45}});
            return pending(60);
        case 50:
            none(bl);
            setButtons(bl, {{bangSpace("f_skat_skatnehmen"), 51}, {bangSpace("f_skat_handspiel"), 45}});
            return pending(50);
        case 67:
            none(bl);
            setButtons(bl, {{bangSpace("f_skat_skatnehmen"), 51}, {bangSpace("f_skat_skatschieben"), 45}});
            return pending(67);
        case 48:
            none(bl);
            setButtons(bl, {{"! " + frag("f_skat_bid") + std::to_string(fact(kSkatNextBid)) + frag("f_skat_reizen"), 41},
                            {bangSpace("f_skat_passen"), 43}});
            return pending(48);
        case 49:
            none(bl);
            setButtons(bl, {{"! " + frag("f_skat_call") + std::to_string(fact(kSkatCurrentBid)) + frag("f_skat_halten"), 42},
                            {bangSpace("f_skat_passen"), 43}});
            return pending(49);
        // --- Jass ---
        case 113:
        case 114:
        case 115: {
            play(bl);
            const int32_t weis = fact(kJassWeisCount);
            if (weis <= 0) return pending(115);
            std::vector<TChoice> b;
            for (int32_t i = 1; i <= weis && i <= 5; ++i)
                b.push_back({text(kJassWeisText, i), fact(kJassWeisValue, i)});
            if (kind == 114) b.push_back({bang("f_jass_keinweismehr"), 0});
            setButtons(bl, b);
            return pending(kind);
        }
        case 112:
            none(bl);
            setButtons(bl, {{"!Slalom Obenabe", 18}, {"!Slalom Undenufe", 19}});
            return pending(112);
        case 110:
        case 111: {
            none(bl);
            std::vector<TChoice> b = {{"! " + suitName(1), 1}, {"! " + suitName(2), 2}, {"! " + suitName(3), 3},
                                      {"! " + suitName(4), 4}, {"! Obenabe", 15},        {"! Undenufe", 16},
                                      {"! Slalom", 17}};
            if (kind == 110) b.push_back({bangSpace("f_jass_schieben"), 72});
            setButtons(bl, b, 2);
            for (int32_t i = bl.choiceCount; i >= 1; --i) {
                const int32_t v = bl.choiceValues[i];
                if ((v == 15 && !fact(kJassObenabe)) || (v == 16 && !fact(kJassUndenufe)) ||
                    (v == 17 && !fact(kJassSlalom)))
                    c.removeChoice(i);
            }
            return pending(110);
        }
        // --- Schnapsen ---
        case 103: {
            play(bl);
            const bool close = fact(kSchnapsenCanClose) != 0;
            const bool exchange = fact(kSchnapsenTrumpExchange, seat) > 0;
            if (close && exchange) {
                setButtons(bl, {{bangSpace("f_schnapsen_talonsperren"), 104}, {bangSpace("f_schnapsen_trumpftauschen"), 105}});
                return pending(108);
            }
            if (close) {
                setButtons(bl, {{bangSpace("f_schnapsen_talonsperren"), 104}});
                return pending(107);
            }
            if (exchange) {
                setButtons(bl, {{bangSpace("f_schnapsen_trumpftauschen"), 105}});
                return pending(106);
            }
            return pending(103);
        }
        default:
            break;
    }

    // --- Zib-Zib, War and the others --------------------------------------------------------------
    TZibZibOptions& zz = gs.zibzib.options;
    if (kind == 36 && game == kZibZib) {
        bl.mayDraw = 0;
        return pending(36);
    }
    if (kind == 33 && game == kZibZib) {
        bl.mayDraw = 0;
        bl.mayPlayCard = 0;
        bl.choicesShown = 1;
        std::vector<TChoice> b;
        for (int32_t s = 1; s <= 4; ++s)
            b.push_back({"! " + suitName(s) + " " + std::string(1, static_cast<char>(19 + s)), s});
        setButtons(bl, b);
        return pending(33);
    }
    if ((kind == 32 || kind == 31) && game == kZibZib) {
        const ZibSeat z = zibSeat(seat);
        bl.mayDraw = 0;
        bl.choicesShown = 1;
        raiseStack(zz, z, kind == 32 ? zz.stackSkip != 0 : zz.stackDrawTwo != 0);
        std::vector<TChoice> b;
        if (kind == 32)
            b.push_back({bang("f_dialog_aussetzen"), 32});
        else
            b.push_back({"!" + frag("f_dialog_draw") + std::to_string(2 * zz.stackCount) + frag("f_dialog_ziehen"), 31});
        if (z.playable && z.twoCards && !z.called) b.push_back({bang("f_saylastcard"), 56});
        setButtons(bl, b);
        zz.stackFunction = kind;
        return pending(kind);
    }
    if (kind == 37 && game == kWar) {
        none(bl);
        setButtons(bl, {{bang("f_dialog_weiter"), 37}});
        return pending(37);
    }
    if (kind == 37 && game == kZibZib) {
        const ZibSeat z = zibSeat(seat);
        const bool stock = heldCards(pileStock) > 0;
        bl.choicesShown = 1;
        bl.mayDraw = stock ? 1 : 0;
        bl.mayPlayCard = z.playable ? 1 : 0;
        if (!stock && !z.playable) {
            setButtons(bl, {{bang("f_ginrummy_pass"), 43}});
            return pending(43);
        }
        if (!z.playable || !z.twoCards || z.called) {
            bl.mayDraw = 0;
            setButtons(bl, {{bang("f_dialog_weiter"), 37}});
        } else if (gs.stepCounter < 2) {
            setButtons(bl, {{bang("f_saylastcard"), 56}});
        } else {
            bl.mayDraw = 0;
            setButtons(bl, {{bang("f_dialog_weiter"), 37}, {bang("f_saylastcard"), 56}});
        }
        return pending(37);
    }
    if (kind == 37) {
        bl.mayDraw = 0;
        setButtons(bl, {{bang("f_dialog_weiter"), 37}});
        return pending(37);
    }
    if (kind == 35 && game == kZibZib) {
        const ZibSeat z = zibSeat(seat);
        bl.mayDraw = 0;
        std::vector<TChoice> b = {{bang("f_dialog_weiter"), 37}};
        if (z.playable && z.twoCards && !z.called) b.push_back({bang("f_saylastcard"), 56});
        setButtons(bl, b);
        return pending(37);
    }
    return false;
}

// The rows of Hearts, Go Fish, Old Maid and War, which come after the shared ones.
bool buildLateRow(TCG& c, int32_t kind) {
    TGameState& gs = c.gs;
    TBlender& bl = gs.bl;
    const int32_t game = c.gameType;
    const int32_t seat = gs.akspieler;
    const bool autoPlay = shellseam::devAutoPlay();
    auto pending = [&](int32_t p) {
        bl.pendingDecision = p;
        return true;
    };
    switch (kind) {
        case 116: {
            play(bl);
            bl.choicesShown = 1;
            bl.discardTarget = 1;
            bl.drawPile = fact(kHeartsPassPile);
            int32_t p = 116;
            switch (fact(kHeartsPassDirection)) {
                case 0:
                    setButtons(bl, {{bangSpace("f_hearts_links"), 116}});
                    p = 114;
                    break;
                case 1:
                    setButtons(bl, {{bangSpace("f_hearts_rechts"), 116}});
                    p = 115;
                    break;
                case 2:
                    setButtons(bl, {{bangSpace("f_hearts_gegenueber"), 116}});
                    p = 116;
                    break;
                default:
                    break;
            }
            if (seat != 1 || autoPlay) p = 116;
            bl.pendingDecision = p;
            roles().decisionAction(kHeartsUpdatePassSelection, 0);
            return true;
        }
        case 117:
            play(bl);
            // The first card's hint is for the player at the table: a computer seat 1 (self-play)
            // plays every card under 117, as the other seats do.
            return pending(seat == 1 && heldCards(1) == 13 && !autoPlay && c.seats[1].kind == kSeatLocalHuman ? 118
                                                                                                            : 117);
        default:
            break;
    }
    if (kind == 118 && game == kGoFish) {
        play(bl);
        bl.choicesShown = 1;
        if (fact(kGoFishAskedSeat) == 0) bl.discardTarget = 1;
        std::vector<TChoice> b;
        for (int32_t k = 1; k <= c.playerCount - 1 && b.size() < 8; ++k) {
            const int32_t other = fact(kGoFishNextSeat, k);
            if (heldCards(other) > 0) b.push_back({frag("f_gofish_frage") + " " + seatName(other), other});
        }
        setButtons(bl, b);
        return pending(118);
    }
    if (kind == 119 && game == kGoFish) {
        none(bl);
        setButtons(bl, {{bang("f_say_gofish"), 119}});
        return pending(119);
    }
    if (kind == 120 && game == kGoFish) {
        none(bl);
        const int32_t rank = fact(kGoFishAskedRank);
        int32_t sameRank = 0;
        for (int32_t i = 1; i <= heldCards(seat); ++i)
            if (spieler[seat].k[i].rank == rank) ++sameRank;
        if (sameRank == 1) {
            setButtons(bl, {{bang("f_gofish_givecard"), 120}});
            return pending(120);
        }
        setButtons(bl, {{bang("f_gofish_givecards"), 120}});
        return pending(seat == 1 && !autoPlay ? 123 : 120);
    }
    if (kind == 121 && game == kGoFish) {
        draw(bl);
        bl.drawPile = 11;
        bl.choicesShown = 1;
        if (heldCards(pileStock) > 0) {
            setButtons(bl, {{bang("f_gofish_drawcard"), 121}});
            return pending(121);
        }
        setButtons(bl, {{bang("f_dialog_weiter"), 121}});
        return pending(seat == 1 && !autoPlay ? 124 : 121);
    }
    if (kind == 122) {
        play(bl);
        return pending(gs.oldmaid.drawFromAny ? 121 : 122);
    }
    if (kind == 123) {
        none(bl);
        const std::string pair =
            frag("f_gofish_paircomplete", gtool::rankName(skat_1::makeCard(fact(kOldMaidPairRank), 1)));
        setButtons(bl, {{"!" + frag("f_oldmaid_ablegen", pair), 123}});
        return pending(123);
    }
    if (kind == 124) {
        bl.mayDraw = 1;
        bl.drawPile = seat;
        bl.choicesShown = 1;
        setButtons(bl, {{bang("f_gofish_drawcard"), 124}});
        return pending(124);
    }
    return false;
}

}  // namespace

// --- The button set -----------------------------------------------------------------------------

void TCG::setChoices(std::initializer_list<TChoice> choices) {
    setButtons(gs.bl, std::vector<TChoice>(choices));
}

void TCG::removeChoice(int32_t index) {
    TBlender& bl = gs.bl;
    if (index < 1 || index > 8) return;
    for (int32_t i = index; i < 8; ++i) {
        bl.choiceTexts[i] = bl.choiceTexts[i + 1];
        bl.choiceValues[i] = bl.choiceValues[i + 1];
    }
    bl.choiceTexts[8].set(std::string());
    bl.choiceValues[8] = 0;
    if (bl.choiceCount > 0) bl.choiceCount -= 1;
}

// --- Building and opening a decision -------------------------------------------------------------

void TCG::buildBlender(int32_t kind) {
    TBlender& bl = gs.bl;
    const int32_t seat = gs.akspieler;
    // 1. The defaults.
    bl.mayDraw = 1;
    bl.mayPlayCard = 1;
    bl.reservedPermission = 0;
    bl.choicesShown = 0;
    bl.drawPile = 11;
    bl.drawPile2 = 0;
    bl.discardTarget = 0;
    TZibZibOptions& zz = gs.zibzib.options;
    if (gameType == gameid::kZibZib && !zz.callDuty && seat >= 1 && seat <= 6 && heldCards(seat) <= 2)
        zz.zibCalled[seat] = 1;

    // 2. The first row that matches.
    if (!buildRow(*this, kind) && !buildLateRow(*this, kind)) {
        // Any other kind: only Zib-Zib gives it a meaning.
        if (gameType == gameid::kZibZib) {
            zz.stackCount = 0;
            zz.stackFunction = 0;
            bl.mayDraw = heldCards(pileStock) > 0 ? 1 : 0;
            if (!bl.mayDraw && !hasPlayableCard(seat)) {
                setButtons(bl, {{bang("f_ginrummy_pass"), 43}});
                bl.pendingDecision = 43;
            }
        }
    }

    // 3. The help hint of the decision.
    refreshDecisionHelp();

    // 4. A seat that has called and must lay its card gets no lone "Weiter".
    if (gameType == gameid::kZibZib && bl.pendingDecision == 37) {
        const ZibSeat z = zibSeat(seat);
        if (z.playable && z.twoCards && z.called && zz.callDuty && bl.choiceCount == 1) {
            bl.choicesShown = 0;
            bl.choiceCount = 0;
        }
    }
}

void TCG::showBlender(int32_t kind) {
    buildBlender(kind);
    gs.subState = 3;
    gs.bl.inputState = 2;
    layoutBlender(false, 0);
}
