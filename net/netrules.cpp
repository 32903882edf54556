#include "net/netrules.h"

#include <cctype>
#include <initializer_list>
#include <vector>

#include "controller/central.h"
#include "controller/gamevariant.h"
#include "core/base/gameid.h"
#include "core/base/netseam.h"
#include "core/base/textseam.h"
#include "core/table/tableview_netrandom.h"
#include "games/drawdiscard/zibzib.h"
#include "games/gameoptions.h"
#include "net/netglue.h"
#include "net/nethooks.h"
#include "net/netz.h"

namespace netgame {

namespace {

// --- The option table ---------------------------------------------------------------------------------

// A choice or caption: pieces joined, each "f_..." piece looked up in the program's language.
using Pieces = std::vector<std::string>;
struct Option {
    Pieces caption;
    std::vector<Pieces> choices;
    Pieces uncounted;  // a choice past the count that still answers (the product game's option 8)
};

Pieces p(const std::string& a) { return {a}; }
Pieces p(const std::string& a, const std::string& b) { return {a, b}; }

std::vector<Pieces> plain(std::initializer_list<const char*> texts) {
    std::vector<Pieces> out;
    for (const char* t : texts) out.push_back(p(t));
    return out;
}

// Numbers with a fragment after each, then optional closing choices. A "1 " takes the singular
// fragment where one is given ("1 game", not "1 games").
std::vector<Pieces> numbered(std::initializer_list<const char*> numbers, const char* fragment,
                             std::initializer_list<const char*> closing = {}, const char* singular = nullptr) {
    std::vector<Pieces> out;
    for (const char* n : numbers)
        out.push_back(p(n, singular && std::string(n) == "1 " ? singular : fragment));
    for (const char* c : closing) out.push_back(p(c));
    return out;
}

// "None", then "Every 8 games", "Every 12 games", ...
std::vector<Pieces> everyNthGame(std::initializer_list<const char*> numbers) {
    std::vector<Pieces> out{p("f_net_keine")};
    for (const char* n : numbers)
        out.push_back({"f_net_alle", std::string(" ") + n + " ", "f_net_spiele"});
    return out;
}

const std::vector<Pieces>& seatCounts2to6() {
    static const std::vector<Pieces> c = numbered({"2 ", "3 ", "4 ", "5 ", "6 "}, "f_net_spieler");
    return c;
}

// Option 2, the same in every game.
const Option& timeOption() {
    static const Option o{p("f_net_zeitbegrenzung"),
                          [] {
                              std::vector<Pieces> c{p("f_net_notimelimit")};
                              for (const char* n : {"5 ", "10 ", "15 ", "20 ", "30 ", "60 "})
                                  c.push_back(p(n, "f_net_secperturn"));
                              return c;
                          }(),
                          {}};
    return o;
}

// The option of a game; nullptr when the game lacks it.
const Option* optionOf(int32_t game, int32_t option) {
    if (option == 2) return &timeOption();
    static const Option zibzib[9] = {
        {p("f_net_spielerzahl"), numbered({"2 ", "3 ", "4 ", "5 ", "6 "}, "f_net_spieler"), {}},
        {},
        {p("f_net_spielrunden"),
         numbered({"1 ", "2 ", "3 ", "5 ", "10 ", "15 ", "20 ", "50 "}, "f_net_spiele", {"f_net_ohnegrenze"},
                  "f_net_spiel"),
         {}},
        {p("f_net_spielenbis"),
         numbered({"50 ", "100 ", "150 ", "200 ", "250 ", "300 ", "500 ", "1000 "}, "f_net_punkte",
                  {"f_net_ohnepunktegrenze"}),
         {}},
        {p("f_net_wertung"), plain({"f_net_positiv", "f_net_negativ"}), {}},
        {p("f_net_startkarten"), numbered({"3 ", "4 ", "5 ", "6 ", "7 "}, "f_net_karten"), {}},
        {p("f_net_sonderkarten"),
         plain({"f_net_ohnesonderkarten", "f_net_mitaussetzen", "f_net_mitzweiziehen", "f_net_mitfarbwahl",
                "f_net_mitrichtung", "f_net_mitnochmal", "f_net_allesonderkarten"}),
         {}},
        {p("f_net_sonderregeln"), plain({"f_net_ohnesonderregeln", "f_net_addition", "f_net_strafeansage"}),
         p("f_net_neumischen")},
        {},
    };
    static const Option skat[9] = {
        {p("f_net_spielerzahl"), numbered({"3 "}, "f_net_spieler"), {}},
        {},
        {p("f_net_anzahlspiele"),
         numbered({"1 ", "3 ", "6 ", "12 ", "18 ", "24 ", "30 ", "48 ", "60 "}, "f_net_spiele", {},
                  "f_net_spiel"),
         {}},
        {p("f_net_kontraerlauben"),
         plain({"f_net_ohnekontra", "f_net_mitkontra", "f_net_mitkontrare", "f_net_kontrahirsch"}),
         {}},
        {p("f_net_niemandreizt"), plain({"f_net_einpassen", "f_net_ramsch"}), {}},
        {p("f_net_bockrunde"),
         plain({"f_net_keinebock", "f_net_nach6060", "f_net_nachkontra", "f_net_nachgrandhand",
                "f_net_nachueber100"}),
         {}},
        {p("f_net_ramschrunde"),
         plain({"f_net_keineramsch", "f_net_nach6060", "f_net_nachkontra", "f_net_nachgrandhand",
                "f_net_nachueber100"}),
         {}},
        {p("f_net_sonderregeln"),
         plain({"f_net_keinesonderregel", "f_net_mitrum", "f_net_mitspitze", "f_net_grand20"}),
         {}},
        {},
    };
    static const Option schwimmen[9] = {
        {p("f_net_spielerzahl"), seatCounts2to6(), {}},
        {},
        {p("f_net_anzahlrunden"),
         numbered({"1 ", "2 ", "3 ", "5 ", "10 ", "15 ", "20 ", "50 "}, "f_net_spiele", {"f_net_ohnegrenze"},
                  "f_net_spiel"),
         {}},
        {p("f_net_spielenbis"),
         numbered({"3 ", "5 ", "10 ", "12 ", "15 ", "20 ", "25 ", "50 "}, "f_net_punkte",
                  {"f_net_ohnepunktegrenze"}),
         {}},
        {p("f_net_wertung"), plain({"f_net_positiv", "f_net_negativ"}), {}},
        {p("f_net_dreierpasch"), plain({"f_net_mit", "f_net_ohne"}), {}},
        {p("f_net_alle3tauschen"), plain({"f_net_erlaubt", "f_net_nichterlaubt"}), {}},
        {},
        {},
    };
    static const Option romme[9] = {
        {p("f_net_spielerzahl"), seatCounts2to6(), {}},
        {},
        {p("f_net_spielenbis"),
         numbered({"100 ", "300 ", "500 ", "750 ", "1000 ", "1500 ", "2000 ", "5000 ", "10000 "},
                  "f_net_punkte"),
         {}},
        {p("f_net_wertung"), plain({"f_net_positiv", "f_net_negativ"}), {}},
        {p("f_net_kartenblatt"), plain({"f_net_satz52", "f_net_saetze104mit6", "f_net_saetze156mit9"}), {}},
        {p("f_net_eckedoppanlegen"), plain({"000", "001", "010", "011", "100", "101", "110", "111", ""}), {}},
        {p("f_net_umdieecke"), plain({"f_net_nichterlaubt", "f_net_erlaubt"}), {}},
        {p("f_net_erstersatz"), numbered({"0 ", "20 ", "25 ", "30 ", "35 ", "40 "}, "f_net_punkte"), {}},
        {},
    };
    static const Option canasta[9] = {
        {p("f_net_spielerzahl"), seatCounts2to6(), {}},
        {},
        {p("f_net_spielenbis"),
         numbered({"2500 ", "4000 ", "5000 ", "6000 ", "7500 ", "10000 ", "15000 "}, "f_net_punkte"),
         {}},
        {p("f_net_teammodus"), plain({"f_net_ohneteams", "f_net_zweierteams"}), {}},
        {p("f_net_sonderregeln"),
         plain({"f_net_ohnesonderregel", "f_net_wildecanastas", "f_net_rote3positiv", "f_net_negohnecanasta",
                "f_net_ablageeingefroren"}),
         {}},
        {p("f_net_kartensaetze"), plain({"f_net_saetze104mit4", "f_net_saetze156mit6"}), {}},
        {p("f_net_naechstergeber"),
         plain({"f_net_letzterspieler", "f_net_gewinner", "f_net_verlierer", "f_net_uhrzeigersinn",
                "f_net_gegenuhrzeiger", "f_net_wieerstergeber"}),
         {}},
        {},
        {},
    };
    static const Option doppelkopf[9] = {
        {p("f_net_spielerzahl"), numbered({"4 "}, "f_net_spieler"), {}},
        {},
        {p("f_net_anzahlspiele"),
         numbered({"1 ", "3 ", "6 ", "12 ", "16 ", "24 ", "32 ", "48 ", "60 "}, "f_net_spiele", {},
                  "f_net_spiel"),
         {}},
        {p("f_net_solospiele"),
         plain({"f_net_ohnesoli", "f_net_allesoli", "f_net_nurfarbsoli", "f_net_farbsolifleischlos",
                "f_net_bubendamensoli", "f_net_ohnebubendamen", "f_net_ohnefleischlos"}),
         {}},
        {p("f_net_pflichtsolo"), everyNthGame({"8", "12", "16", "20", "24", "32", "48", "60"}), {}},
        {p("f_net_sonderpunkte", " 1"),
         plain({"f_net_keine", "f_net_karlchen", "f_net_fuchs", "f_net_doppelkopf", "f_net_karlfuchsdopp"}),
         {}},
        {p("f_net_sonderpunkte", " 2"),
         plain({"f_net_keine", "f_net_letzterstichfuchs", "f_net_karlchenfangen", "f_net_dullefangen",
                "f_net_allesamt"}),
         {}},
        {p("f_net_armutschmeissen"),
         plain({"f_net_keine", "f_net_mitarmut", "f_net_mitschmeissen", "f_net_armutundschmeissen"}),
         {}},
        {p("f_net_sonderregeln"),
         plain({"f_net_keine", "f_net_mitschwein", "f_net_ohneneuner", "f_net_ohneansagen",
                "f_net_zweitedulle"}),
         {}},
    };
    static const Option schafkopf[9] = {
        {p("f_net_spielerzahl"), numbered({"4 "}, "f_net_spieler"), {}},
        {},
        {p("f_net_anzahlspiele"),
         numbered({"1 ", "3 ", "6 ", "12 ", "18 ", "24 ", "32 ", "48 ", "60 "}, "f_net_spiele", {},
                  "f_net_spiel"),
         {}},
        {p("f_net_kontraundre"), plain({"f_net_keine", "f_net_mitkontra", "f_net_mitkontrare"}), {}},
        {p("f_net_tout"), plain({"f_net_keine", "f_net_mittout"}), {}},
        {p("f_net_farbgeierwenz"),
         plain({"f_net_keine", "f_net_mitfarbgeier", "f_net_mitfarbwenz", "f_net_geierundwenz"}),
         {}},
        {p("f_net_bettelundsie"),
         plain({"f_net_keine", "f_net_mitbettel", "f_net_mitsie", "f_net_mitbettelundsie"}),
         {}},
        {p("f_net_stillessolo"), plain({"f_net_erlaubt", "f_net_nichterlaubt"}), {}},
        {p("f_net_wennkeinerwill"), plain({"f_net_einpassen", "f_net_ramsch"}), {}},
    };
    static const Option ginRummy[9] = {
        {p("f_net_spielerzahl"), numbered({"2 "}, "f_net_spieler"), {}},
        {},
        {p("f_net_spielenbis"),
         numbered({"20 ", "40 ", "60 ", "80 ", "100 ", "200 ", "300 ", "500 ", "1000 "}, "f_net_punkte"),
         {}},
        {p("f_net_oklahoma"), plain({"f_net_nein", "f_net_ja"}), {}},
        {p("f_net_klopferanlegen"), plain({"f_net_nichterlaubt", "f_net_erlaubt", ""}), {}},
        {p("f_net_ginanlegen"), plain({"f_net_nichterlaubt", "f_net_erlaubt", ""}), {}},
        {},
        {},
        {},
    };
    if (option < 1 || option > 9) return nullptr;
    const Option* table = nullptr;
    switch (game) {
        case gameid::kZibZib: table = zibzib; break;
        case gameid::kSkat: table = skat; break;
        case gameid::kSchwimmen: table = schwimmen; break;
        case gameid::kRomme: table = romme; break;
        case gameid::kCanasta: table = canasta; break;
        case gameid::kDoppelkopf: table = doppelkopf; break;
        case gameid::kSchafkopf: table = schafkopf; break;
        case gameid::kGinRummy: table = ginRummy; break;
        default: return nullptr;
    }
    const Option& o = table[option - 1];
    return o.choices.empty() ? nullptr : &o;
}

std::string joined(const Pieces& pieces) {
    std::string out;
    for (const std::string& piece : pieces)
        out += piece.rfind("f_", 0) == 0 ? textseam::getFragment(piece) : piece;
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// --- Seams --------------------------------------------------------------------------------------------

RulesScreen theScreen;
SpecialRulesDialogs theDialogs;
std::function<std::string()> lettersSource;

int32_t runningGame() { return cg.gameType; }

}  // namespace

// --- The option table ---------------------------------------------------------------------------------

std::string getNetOptionText(int32_t game, int32_t option, int32_t choice) {
    const Option* o = optionOf(game, option);
    if (choice == -1) return std::to_string(o ? o->choices.size() : 0);
    if (!o) return std::string();
    if (choice == 0) return joined(o->caption);
    if (choice >= 1 && choice <= static_cast<int32_t>(o->choices.size()))
        return joined(o->choices[static_cast<size_t>(choice - 1)]);
    if (choice == static_cast<int32_t>(o->choices.size()) + 1 && !o->uncounted.empty()) return joined(o->uncounted);
    return std::string();
}

std::string getNetOptionText(int32_t option, int32_t choice) {
    return getNetOptionText(runningGame(), option, choice);
}

int32_t optionChoiceCount(int32_t game, int32_t option) {
    const Option* o = optionOf(game, option);
    return o ? static_cast<int32_t>(o->choices.size()) : 0;
}

int32_t optionChoiceCount(int32_t option) {
    return optionChoiceCount(runningGame(), option);
}

int32_t leadingNumber(const std::string& text) {
    std::string rest = text;
    // Each failed try drops the first character, so the loop ends with the text.
    while (true) {
        const std::string head = rest.substr(0, rest.find(' '));
        if (!head.empty() && !isDigit(head[0])) return 0;
        bool number = !head.empty() && head.size() <= 9;
        for (char c : head) number = number && isDigit(c);
        if (number) return std::stoi(head);
        if (rest.size() <= 1) return 0;
        rest.erase(0, 1);
    }
}

// --- Seat types -----------------------------------------------------------------------------------------

int32_t seatTypeDigit(int32_t state) {
    switch (state) {
        case nssComputer: return 1;
        case nssClient: return 2;
        case nssHost: return 3;
        case nssOpen: return 4;
        case nssClosed: return 5;
        case nssDisconnect: return 6;
        default: return 4;
    }
}

int32_t seatStateOfDigit(int32_t digit) {
    switch (digit) {
        case 1: return nssComputer;
        case 2: return nssClient;
        case 3: return nssHost;
        case 4: return nssOpen;
        case 5: return nssClosed;
        case 6: return nssDisconnect;
        default: return -1;
    }
}

// --- The screen ----------------------------------------------------------------------------------------

void setScreen(const RulesScreen& screen) { theScreen = screen; }
const RulesScreen& screen() { return theScreen; }

// --- Reading the string ----------------------------------------------------------------------------------

bool parseRulesText(const std::string& rules, tUniRegelStruktur& out, std::string* error, int32_t game) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (rules.size() < 32) return refuse("the rules string has " + std::to_string(rules.size()) + " characters, not 32");
    for (size_t i = 0; i < 32; ++i)
        if (!isDigit(rules[i])) return refuse("character " + std::to_string(i + 1) + " is no digit");
    for (int32_t s = 0; s < 8; ++s)
        if (seatStateOfDigit(rules[static_cast<size_t>(8 + 3 * s)] - '0') < 0)
            return refuse("seat " + std::to_string(s + 1) + " has no seat type");
    tUniRegelStruktur r;
    if (game < 0) game = runningGame();
    for (int32_t k = 1; k <= 8; ++k) {
        int32_t digit = rules[static_cast<size_t>(k - 1)] - '0';
        const int32_t count = optionChoiceCount(game, k);
        if (count >= 1 && digit > count) digit = count;
        r.options[k] = digit;
    }
    r.players = leadingNumber(getNetOptionText(game, 1, r.options[1]));
    r.timeChoice = r.options[2];
    r.limitValue = r.options[3] == 0 ? 1 : leadingNumber(getNetOptionText(game, 3, r.options[3]));
    for (int32_t s = 0; s < 8; ++s) {
        const int32_t type = rules[static_cast<size_t>(8 + 3 * s)] - '0';
        if (type == 1) ++r.computerSeats;
        if (type == 2 || type == 3) ++r.humanSeats;
        if (type == 4) ++r.openSeats;
    }
    r.gameName = rules.size() > 32 ? rules.substr(32, 32) : std::string();
    out = r;
    return true;
}

bool parseRulesString(TNetz& session, const std::string& rules, tUniRegelStruktur& out) {
    std::string why;
    if (!parseRulesText(rules, out, &why)) {
        session.log("rules string ignored: " + why);
        return false;
    }
    session.currentRules = out;
    return true;
}

std::string buildRulesString(TNetz& session) {
    std::string s;
    for (int32_t k = 1; k <= 6; ++k) {
        int32_t choice = theScreen.optionChoice ? theScreen.optionChoice(k) : 0;
        if (k == 1 && choice < 1) choice = 1;
        s += static_cast<char>('0' + std::clamp(choice, 0, 9));
    }
    s += "11";
    for (int32_t seat = 1; seat <= 8; ++seat) {
        TNetzSeat& rec = session.seats[seat];
        const int32_t choice = theScreen.seatChoice ? theScreen.seatChoice(seat) : 0;
        // The seat's list is the level a computer plays it at, on every machine alike.
        if (choice >= 1 && choice <= 3) rec.level = choice;
        s += static_cast<char>('0' + seatTypeDigit(rec.state));
        s += static_cast<char>('0' + std::clamp(choice, 0, 9));
        s += rec.substituteMark ? '1' : '0';
    }
    s += session.gameName.substr(0, 32);
    tUniRegelStruktur parsed;
    parseRulesString(session, s, parsed);
    return s;
}

int32_t parseRules(TNetz& session, const std::string& rules, int32_t senderSeat) {
    tUniRegelStruktur parsed;
    std::string why;
    // A bad string from whichever machine changes neither the screen nor the seats.
    if (!parseRulesText(rules, parsed, &why)) {
        session.log("rules string ignored: " + why);
        return 1;
    }
    const bool relayedActingHost = session.isActingHost() && !session.isHost;
    // 1. The options.
    if (!relayedActingHost && theScreen.setOptionChoice)
        for (int32_t k = 1; k <= 6; ++k) theScreen.setOptionChoice(k, rules[static_cast<size_t>(k - 1)] - '0');
    // 2. The seats.
    for (int32_t seat = 1; seat <= 8; ++seat) {
        const size_t at = static_cast<size_t>(8 + 3 * (seat - 1));
        const int32_t state = seatStateOfDigit(rules[at] - '0');
        TNetzSeat& rec = session.seats[seat];
        if (rec.state == nssClient || state == nssClient || !relayedActingHost) rec.state = static_cast<uint8_t>(state);
        if (!relayedActingHost && theScreen.setSeatChoice) theScreen.setSeatChoice(seat, rules[at + 1] - '0');
        // Machines without a session screen keep the level with the seat itself.
        const int32_t level = rules[at + 1] - '0';
        if (!relayedActingHost && level >= 1 && level <= 3) rec.level = level;
        rec.substituteMark = rules[at + 2] == '1' ? 1 : 0;
    }
    // 3. The seat count and the screen.
    session.seatCount = 8;
    if (theScreen.refresh) theScreen.refresh();
    // 4. The game's name.
    const std::string name = rules.size() > 32 ? netgame::shownText(rules.substr(32, 32)) : std::string();
    if (!session.isActingHost() || session.isHost || (senderSeat != session.ownSeat && session.gameName.empty())) {
        session.gameName = name;
        if (theScreen.showGameName) theScreen.showGameName(name);
    }
    // 5. The current rules.
    session.currentRules = parsed;
    return 1;
}

std::string describeRules(const std::string& rules, int32_t game) {
    const bool told = game >= 0 && game < gameid::kGameCount;
    if (!told) game = runningGame();
    tUniRegelStruktur r;
    if (!parseRulesText(rules, r, nullptr, game)) return std::string();
    std::string name = netgame::shownText(r.gameName);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // The whole name: the list of games found has room for its 32 characters, and a name cut
    // short tells two games of one host apart no more. The name is the host's own; which of the
    // games it is stands in front.
    std::string text = told ? central::gameTitle(game) + ": " : std::string();
    text += name + " (";
    text += std::to_string(r.humanSeats + r.computerSeats) + "/" + std::to_string(r.players) +
            textseam::getFragment("f_spielers") + ", " + getNetOptionText(game, 2, r.options[2]) + ", " +
            getNetOptionText(game, 3, r.options[3]) + ")";
    return text;
}

bool isPlayerCountChoice(int32_t n) {
    const int32_t choice = theScreen.optionChoice ? theScreen.optionChoice(1) : 0;
    return leadingNumber(getNetOptionText(1, choice)) == n;
}

// --- Special rules ----------------------------------------------------------------------------------------

namespace {

char packed(bool a, bool b, bool c) { return static_cast<char>((a ? 1 : 0) + (b ? 2 : 0) + (c ? 4 : 0)); }

// One value of the text: its code when it lies in lo..hi, else the current value.
struct Reader {
    const std::string& text;
    size_t at = 0;
    int32_t next() { return at < text.size() ? static_cast<uint8_t>(text[at++]) : (at++, 0); }
    template <typename T>
    void value(T& field, int32_t lo, int32_t hi) {
        const int32_t v = next();
        if (v >= lo && v <= hi) field = static_cast<T>(v);
    }
    // Three flags of one character: a = bit 1, b = bit 2, c = bit 3; a code above 7 keeps all three.
    template <typename A, typename B, typename C>
    void flags(A& a, B& b, C& c) {
        const int32_t v = next();
        if (v < 0 || v > 7) return;
        a = static_cast<A>(v % 2);
        b = static_cast<B>((v / 2) % 2);
        c = static_cast<C>(v > 3 ? 1 : 0);
    }
};

void buildZibZib(std::string& text) {
    const TZibZibOptions& o = cg.gs.zibzib.options;
    for (int32_t f = 1; f <= 5; ++f) text += static_cast<char>(std::clamp(o.functionRank[f], 0, 255));
    text += static_cast<char>(std::clamp(o.deckSets, 0, 255));
    text += static_cast<char>(std::clamp(o.dealer, 0, 255));
    text += static_cast<char>(std::clamp(o.startCards, 0, 255));
    text += packed(o.positiveScoring, o.jackOnJack, o.stackDrawTwo);
    text += packed(o.stackSkip, o.reshuffleStock, o.callDuty);
    text += cg.gs.zibzib.deckSwitches.str();
}

void applyZibZib(const std::string& text) {
    TZibZibOptions& o = cg.gs.zibzib.options;
    Reader r{text};
    for (int32_t f = 1; f <= 5; ++f) r.value(o.functionRank[f], 0, 8);
    r.value(o.deckSets, 1, 2);
    r.value(o.dealer, 1, 7);
    r.value(o.startCards, 3, 7);
    r.flags(o.positiveScoring, o.jackOnJack, o.stackDrawTwo);
    r.flags(o.stackSkip, o.reshuffleStock, o.callDuty);
    std::string sw = cg.gs.zibzib.deckSwitches.str();
    sw.resize(6, '0');
    for (size_t i = 0; i < 6; ++i) {
        // A missing character is a switch that is off.
        const size_t at = r.at++;
        const char c = at < text.size() ? text[at] : '0';
        if (c == '0' || c == '1') sw[i] = c;
    }
    cg.gs.zibzib.deckSwitches.set(sw);
}

void buildDoppelkopf(std::string& text) {
    const TDokoOptions& o = cg.gs.doppelkopf.options;
    text += static_cast<char>(std::clamp(o.startChoice, 0, 255));
    text += packed(o.foxCaught, o.doppelkopfTrick, o.karlchenMueller);
    text += packed(o.foxLastTrick, o.karlchenCaught, o.dulleCaught);
    text += static_cast<char>(std::clamp(o.soloLeader, 0, 255));
    text += packed(o.jackQueenSolo, o.secondDulleHigher, false);
    text += packed(o.announcements[1], o.announcements[2], o.announcements[3]);
    text += packed(o.announcements[4], o.announcements[5], false);
    text += packed(o.withoutNines, o.mandatorySolo, false);
    text += static_cast<char>(std::clamp(o.mandatoryInterval, 0, 255));
    text += packed(o.fleshlessSolo, o.jackSolo, o.queenSolo);
    text += packed(o.jackQueenSolo2, o.suitSolo, false);
    text += packed(o.throwIn, o.poverty, false);
    text += static_cast<char>(std::clamp(o.schweinMode, 0, 255));
}

void applyDoppelkopf(const std::string& text) {
    TDokoOptions& o = cg.gs.doppelkopf.options;
    Reader r{text};
    uint8_t spare = 0;
    r.value(o.startChoice, 1, 5);
    r.flags(o.foxCaught, o.doppelkopfTrick, o.karlchenMueller);
    r.flags(o.foxLastTrick, o.karlchenCaught, o.dulleCaught);
    r.value(o.soloLeader, 1, 3);
    r.flags(o.jackQueenSolo, o.secondDulleHigher, spare);
    r.flags(o.announcements[1], o.announcements[2], o.announcements[3]);
    r.flags(o.announcements[4], o.announcements[5], spare);
    r.flags(o.withoutNines, o.mandatorySolo, spare);
    r.value(o.mandatoryInterval, 1, 99);
    r.flags(o.fleshlessSolo, o.jackSolo, o.queenSolo);
    r.flags(o.jackQueenSolo2, o.suitSolo, spare);
    r.flags(o.throwIn, o.poverty, spare);
    r.value(o.schweinMode, 1, 3);
}

}  // namespace

void setSpecialRulesDialogs(const SpecialRulesDialogs& dialogs) { theDialogs = dialogs; }

bool buildSpecialRules(std::string& text) {
    text.clear();
    if (isZibZibGame()) {
        zibzib::readOptions();
        buildZibZib(text);
        return true;
    }
    if (isDoppelkopfGame()) {
        if (theDialogs.readDoppelkopf) theDialogs.readDoppelkopf();
        buildDoppelkopf(text);
        return true;
    }
    return false;
}

void applySpecialRules(TNetz* session, const std::string& text) {
    if (text.size() <= 9) return;
    const bool fromHost = session && session->isNetworkGame() && !session->isActingHost();
    if (isZibZibGame()) {
        applyZibZib(text);
        if (fromHost) zibzib::writeOptions();
        if (theDialogs.relayoutZibZib) theDialogs.relayoutZibZib();
        gameoptions::change(gameid::kZibZib, 0, 0);
        return;
    }
    // The host sends Doppelkopf's special rules too: a peer that only read its own dialog would
    // play other rules than the host and alarm at every checksum.
    if (isDoppelkopfGame() && fromHost) {
        applyDoppelkopf(text);
        if (theDialogs.writeDoppelkopf) theDialogs.writeDoppelkopf();
    }
}

// --- Room letters ---------------------------------------------------------------------------------------

namespace {

// Where the letter followed by n first stands, or npos.
size_t findLetter(const std::string& letters, char letter, int32_t n) {
    return letters.find(std::string(1, letter) + std::to_string(n));
}

// The digit at a 1-based position counted from the letter; -1 past the end or for no digit.
int32_t digitAt(const std::string& letters, size_t letterAt, int32_t position) {
    const size_t at = letterAt + static_cast<size_t>(position - 1);
    if (at >= letters.size() || !isDigit(letters[at])) return -1;
    return letters[at] - '0';
}

// "f" and "i": the character after the last "=" at positions 3, 4 or 5, else position 4.
int32_t settingValue(const std::string& letters, char letter, int32_t n) {
    const size_t at = findLetter(letters, letter, n);
    if (at == std::string::npos) return -1;
    int32_t equals = 0;
    for (int32_t position = 3; position <= 5; ++position) {
        const size_t i = at + static_cast<size_t>(position - 1);
        if (i < letters.size() && letters[i] == '=') equals = position;
    }
    return digitAt(letters, at, equals != 0 ? equals + 1 : 4);
}

}  // namespace

void setRoomLetters(std::function<std::string()> source) { lettersSource = std::move(source); }
std::string roomLetters() { return lettersSource ? lettersSource() : std::string(); }

bool roomDisablesOption(const std::string& letters, int32_t n) {
    return findLetter(letters, 'd', n) != std::string::npos;
}

bool roomBlocksChoice(const std::string& letters, int32_t n, int32_t game) {
    if (game == gameid::kRomme && (n == 6 || n == 7)) return true;
    return findLetter(letters, 'b', n) != std::string::npos;
}

int32_t roomForcedValue(const std::string& letters, int32_t n) { return settingValue(letters, 'f', n); }
int32_t roomInitialValue(const std::string& letters, int32_t n) { return settingValue(letters, 'i', n); }

int32_t roomFixedValue(const std::string& letters, int32_t n) {
    const size_t at = findLetter(letters, 'x', n);
    return at == std::string::npos ? -1 : digitAt(letters, at, 4);
}

int32_t roomFlagS(const std::string& letters) {
    const size_t at = letters.find('s');
    if (at == std::string::npos) return 0;
    const int32_t v = digitAt(letters, at, 3);
    return v < 0 ? 0 : v;
}

bool roomDisablesOption(int32_t n) { return roomDisablesOption(roomLetters(), n); }
bool roomBlocksChoice(int32_t n) { return roomBlocksChoice(roomLetters(), n, runningGame()); }
int32_t roomForcedValue(int32_t n) { return roomForcedValue(roomLetters(), n); }
int32_t roomInitialValue(int32_t n) { return roomInitialValue(roomLetters(), n); }
int32_t roomFixedValue(int32_t n) { return roomFixedValue(roomLetters(), n); }
int32_t roomFlagS() { return roomFlagS(roomLetters()); }

// --- The agreed seat ---------------------------------------------------------------------------------------

namespace {

// The sum every machine forms alike from seats 1..n's records (wrapping 32-bit arithmetic).
uint32_t seatSum(const TNetz& session, int32_t n) {
    uint32_t sum = 0;
    for (int32_t i = 1; i <= n && i <= 8; ++i) {
        const TNetzSeat& seat = session.seats[i];
        const uint32_t w = static_cast<uint32_t>(i);
        if (seat.state == nssComputer) {
            sum += 7u * w;
            continue;
        }
        if (!seat.name.empty()) sum += 2u * w * static_cast<uint8_t>(seat.name[0]);
        if (seat.name.size() > 2) sum += 17u * w * static_cast<uint8_t>(seat.name[2]);
    }
    return sum;
}

}  // namespace

int32_t doko_neuRegelRnd(const TNetz& session) {
    return static_cast<int32_t>(seatSum(session, 4) % 4u) + 1;
}

int32_t zz_neuRegelRnd(const TNetz& session) {
    const int32_t n = std::clamp(session.seatCount, 1, 8);
    return static_cast<int32_t>(seatSum(session, n) % static_cast<uint32_t>(n)) + 1;
}

// --- Game types -----------------------------------------------------------------------------------------

bool isZibZibGame() { return cg.gameType == gameid::kZibZib; }
bool isDoppelkopfGame() { return cg.gameType == gameid::kDoppelkopf; }

// --- Installation ----------------------------------------------------------------------------------------

void installRules() {
    nethooks::Hooks& h = nethooks::hooks();
    h.rulesString = [](TNetz& s) { return buildRulesString(s); };
    h.specialRulesText = [](TNetz&, std::string* text) {
        std::string special;
        if (!buildSpecialRules(special)) return false;
        if (text) *text = special;
        return true;
    };
    h.parseRules = [](TNetz& s, const std::string& rules, int32_t sender) { parseRules(s, rules, sender); };
    h.applySpecialRules = [](TNetz& s, const std::string& text) { applySpecialRules(&s, text); };
    h.isPlayerCountChoice = [](TNetz&, int32_t n) { return isPlayerCountChoice(n); };
    h.timePerTurnChoice = [](TNetz& s) { return s.currentRules.timeChoice; };
    h.sessionPlayerCount = [](TNetz&, int32_t* players) {
        const int32_t choice = theScreen.optionChoice ? theScreen.optionChoice(1) : 0;
        const int32_t n = leadingNumber(getNetOptionText(1, choice));
        if (n < 1) return false;
        if (players) *players = n;
        return true;
    };
    tableview::setRuleRandomSource([] { return netz::session() ? zz_neuRegelRnd(*netz::session()) : 0; });
    tableview::setDokoSeatSource([] { return netz::session() ? doko_neuRegelRnd(*netz::session()) : 1; });
}

}  // namespace netgame

int32_t TNetz::agreedRule(int32_t option) const {
    return option >= 1 && option <= 8 ? currentRules.options[option] : -1;
}
