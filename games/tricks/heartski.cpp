#include "games/tricks/heartski.h"

#include <algorithm>

#include "controller/central.h"
#include "controller/sound/sound.h"
#include "core/base/appseam.h"
#include "core/base/gameid.h"
#include "core/base/movesink.h"
#include "core/cards/gtool.h"
#include "core/cards/skat.h"
#include "core/cards/skat_1.h"
#include "games/tricks/hearts.h"

namespace heartski {

namespace {

int32_t value(TCardCode c) {
    return suitWeight(c.suit) * 10 + strength(c);
}

std::string name(TCardCode c) {
    return gtool::cardName(c);
}

}  // namespace

int32_t strength(TCardCode card) {
    const int32_t v = hearts::rankValue(card.rank);
    return v >= 9 && v <= 21 ? v - 7 : 0;
}

int32_t suitWeight(int32_t suit) {
    switch (suit) {
        case kKreuz:
            return 0;
        case kKaro:
            return 1;
        case kHerz:
            return 2;
        case kPik:
            return 3;
        default:
            return 0;
    }
}

int32_t cardPenalty(TCardCode card) {
    return hearts::penaltyPoints(card);
}

bool compareAscending(TCardCode a, TCardCode b) {
    return value(a) < value(b);
}

bool compareDescending(TCardCode a, TCardCode b) {
    return value(a) > value(b);
}

bool compareSpadesLowFirst(TCardCode a, TCardCode b) {
    auto group = [](TCardCode c) {
        if (c.suit != kPik) return 2;
        return strength(c) < 12 ? 0 : 1;
    };
    if (group(a) != group(b)) return group(a) < group(b);
    return value(a) > value(b);
}

bool compareDiscard(TCardCode a, TCardCode b) {
    auto key = [](TCardCode c) {
        if (hearts::isQueenOfSpades(c)) return 0;
        if (c.suit == kPik && c.rank == kRankAce) return 1;
        if (c.suit == kPik && c.rank == kRankKing) return 2;
        return c.suit == kHerz ? 3 : 4;
    };
    bool before = false, after = false;
    if (key(a) != key(b)) {
        before = key(a) < key(b);
        after = !before;
    } else {
        before = value(a) > value(b);
        after = value(a) < value(b);
    }
    appseam::logMessage(name(a) + (before ? "<" : after ? ">" : "=") + name(b));
    return before;
}

void sortList(THand& list, bool (*before)(TCardCode, TCardCode)) {
    const int32_t n = std::clamp<int32_t>(list.anz, 0, THand::kCapacity);
    std::stable_sort(&list.k[1], &list.k[1] + n, before);
}

std::vector<int32_t> followCandidates(const THand& list, int32_t suit) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= list.anz; ++i)
        if (list.k[i].suit == suit) out.push_back(i);
    if (out.empty())
        for (int32_t i = 1; i <= list.anz; ++i)
            out.push_back(i);
    return out;
}

int32_t trickWinnerIndex(const std::array<TCardCode, 4>& trick) {
    int32_t best = 0;
    for (int32_t i = 1; i < 4; ++i)
        if (trick[static_cast<size_t>(i)].suit == trick[0].suit &&
            hearts::mainOrder(trick[static_cast<size_t>(i)]) > hearts::mainOrder(trick[static_cast<size_t>(best)]))
            best = i;
    return best;
}

void playOut(PlayOut& state, int32_t s, int32_t p) {
    if (s < 1 || s > 4) return;
    THand& leader = state.hands[static_cast<size_t>(s)];
    if (leader.anz < 1 || p < 1 || p > leader.anz) return;
    // The trick: the leader's card, then each other seat's first card that may follow.
    std::array<TCardCode, 4> trick{};
    std::array<int32_t, 4> seatOf{};
    trick[0] = skat_1::handRemoveAt(leader, p);
    seatOf[0] = s;
    int32_t cardsIn = 1;
    for (int32_t k = 1; k < 4; ++k) {
        const int32_t seat = (s - 1 + k) % 4 + 1;
        THand& list = state.hands[static_cast<size_t>(seat)];
        if (list.anz < 1) continue;
        const int32_t at = followCandidates(list, trick[0].suit).front();
        trick[static_cast<size_t>(cardsIn)] = skat_1::handRemoveAt(list, at);
        seatOf[static_cast<size_t>(cardsIn)] = seat;
        ++cardsIn;
    }
    state.tricks += 1;
    int32_t best = 0;
    for (int32_t i = 1; i < cardsIn; ++i)
        if (trick[static_cast<size_t>(i)].suit == trick[0].suit &&
            hearts::mainOrder(trick[static_cast<size_t>(i)]) > hearts::mainOrder(trick[static_cast<size_t>(best)]))
            best = i;
    const int32_t winner = seatOf[static_cast<size_t>(best)];
    for (int32_t i = 0; i < cardsIn; ++i)
        state.score[static_cast<size_t>(winner)] += cardPenalty(trick[static_cast<size_t>(i)]);
    // The winner tries each of its cards as the next lead.
    const int32_t left = state.hands[static_cast<size_t>(winner)].anz;
    for (int32_t q = 1; q <= left; ++q) {
        const std::array<THand, 5> saved = state.hands;
        playOut(state, winner, q);
        state.hands = saved;
    }
}

ICardAI* createAI() {
    return new THeartsAIImpl();
}

}  // namespace heartski

// --- The rookie ---------------------------------------------------------------------------------

THeartsAIPlayer::THeartsAIPlayer(int32_t seat) : TAIPlayer(seat) {}

std::string THeartsAIPlayer::getClassName() const {
    return "THeartsAIPlayer (rookie)";
}

THand THeartsAIPlayer::legalCardList(bool all) const {
    THand out;
    const int32_t seat = playerNumber;
    if (seat < 1 || seat > 4) return out;
    skat::rebuildHandList(seat);
    const THand& hand = spieler[seat].hand;
    const THand& legal = cg.gs.hearts.legal;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        bool ok = all;
        for (int32_t j = 1; j <= legal.anz && !ok; ++j)
            ok = legal.k[j].id == i && equalCard(legal.k[j], hand.k[i]);
        if (!ok) continue;
        TCardCode c = hand.k[i];
        c.id = static_cast<int16_t>(i);
        skat_1::handaddk(out, c);
        log("could play card: " + gtool::cardName(c));
    }
    return out;
}

int32_t THeartsAIPlayer::positionOf(int32_t suit, int32_t rank) const {
    const int32_t seat = playerNumber;
    if (seat >= 1 && seat <= 4)
        for (int32_t i = 1; i <= spieler[seat].count && i <= kMaxCards; ++i)
            if (spieler[seat].k[i].suit == suit && spieler[seat].k[i].rank == rank) return i;
    log("snh: karte by descriptor not found: farbe: " + std::to_string(suit) + " karte:" + std::to_string(rank));
    return -1;
}

int32_t THeartsAIPlayer::positionOfCard(TCardCode card) const {
    const int32_t seat = playerNumber;
    if (seat >= 1 && seat <= 4)
        for (int32_t i = 1; i <= spieler[seat].count && i <= kMaxCards; ++i)
            if (spieler[seat].k[i].suit == card.suit && spieler[seat].k[i].rank == card.rank) return i;
    log("snh: karte by struct not found: " + gtool::cardName(card));
    return -1;
}

int32_t THeartsAIPlayer::play() {
    const THand legal = legalCardList(false);
    if (legal.anz < 1) return -1;
    log("spielt Karte: " + gtool::cardName(legal.k[1]));
    return legal.k[1].id;
}

void THeartsAIPlayer::passCards() {
    THand& pass = cg.gs.hearts.passList;
    skat_1::handClear(pass);
    const int32_t seat = playerNumber;
    if (seat < 1 || seat > 4) return;
    skat::rebuildHandList(seat);
    const THand& hand = spieler[seat].hand;
    // 1. The high spades go; the rest stays to choose from.
    THand chosen, rest;
    for (int32_t i = 1; i <= hand.anz; ++i) {
        TCardCode c = hand.k[i];
        c.id = static_cast<int16_t>(i);
        const bool highSpade = c.suit == kPik && (c.rank == kRankQueen || c.rank == kRankKing || c.rank == kRankAce);
        skat_1::handaddk(highSpade ? chosen : rest, c);
    }
    // 2. A lone club, diamond or heart leaves a suit empty; else the highest card goes.
    auto lone = [&](int32_t suit) {
        int32_t found = 0, n = 0;
        for (int32_t i = 1; i <= rest.anz; ++i)
            if (rest.k[i].suit == suit) {
                ++n;
                found = i;
            }
        return n == 1 ? found : 0;
    };
    while (chosen.anz < 3 && rest.anz > 0) {
        int32_t at = 0;
        if ((at = lone(kKreuz)) != 0) {
            log("found only one club and tries to get rid of it");
        } else if ((at = lone(kKaro)) != 0) {
            log("found only one diamond and tries to get rid of it");
        } else if ((at = lone(kHerz)) != 0) {
            log("found only one heart and tries to get rid of it");
        } else {
            heartski::sortList(rest, heartski::compareAscending);
            at = rest.anz;
        }
        skat_1::handaddk(chosen, skat_1::handRemoveAt(rest, at));
    }
    // 3. Into the controller's pass list.
    for (int32_t i = 1; i <= chosen.anz && i <= 3; ++i) {
        log("schiebt " + gtool::cardName(chosen.k[i]));
        skat_1::handaddk(pass, chosen.k[i]);
    }
}

// --- The normal player --------------------------------------------------------------------------

THeartsProAIPlayer::THeartsProAIPlayer(int32_t seat) : THeartsAIPlayer(seat) {}

std::string THeartsProAIPlayer::getClassName() const {
    return "THeartsProAIPlayer (normal)";
}

void THeartsProAIPlayer::react(int32_t importance, int32_t from, int32_t to) const {
    sound::player().npcReaction(playerNumber, 0, from, to, importance);
}

TCardCode THeartsProAIPlayer::chooseByRules() {
    using namespace heartski;
    THand candidates = legalCardList(false);
    if (candidates.anz < 1) return TCardCode();
    const THand& trick = cg.gs.hearts.trick;
    const int32_t n = trick.anz;
    auto isQueen = [](TCardCode c) { return hearts::isQueenOfSpades(c); };
    auto firstOrSecondIfQueen = [&](const THand& list) {
        return isQueen(list.k[1]) && list.anz >= 2 ? list.k[2] : list.k[1];
    };
    // 1. Leading: the lowest legal card that is not the Queen of Pik.
    if (n == 0) {
        log("spielt an mit der niedrigsten gültigen Karte die nicht Pik Dame ist");
        sortList(candidates, compareAscending);
        log("play high on spades");
        return firstOrSecondIfQueen(candidates);
    }
    const int32_t led = trick.k[1].suit;
    int32_t trickPenalty = 0;
    for (int32_t i = 1; i <= n; ++i)
        trickPenalty += cardPenalty(trick.k[i]);
    bool canFollow = false;
    for (int32_t i = 1; i <= candidates.anz; ++i)
        canFollow = canFollow || candidates.k[i].suit == led;
    // 2. Nothing to lose in this trick yet.
    if (trickPenalty == 0) {
        static const char* const kSuitNames[] = {"Unbekannte Farbe!", "Clubs", "Spades", "Hearts", "Diamonds"};
        log(std::string("bedient werden muss: ") + (led >= 1 && led <= 4 ? kSuitNames[led] : kSuitNames[0]));
        if (!canFollow) {
            log("hat die Farbe nicht und will ein Herz loswerden!");
            sortList(candidates, compareDiscard);
            const TCardCode c = candidates.k[1];
            if (isQueen(c))
                react(90, 0, 3);
            else
                react(70, 2, 1);
            return c;
        }
        sortList(candidates, compareDescending);
        if (led != kPik) {
            log("versucht eine hohe Karte loszuwerden!");
            return candidates.k[1];
        }
        bool hasQueen = false, highFallen = false;
        TCardCode queen;
        for (int32_t i = 1; i <= candidates.anz; ++i)
            if (isQueen(candidates.k[i])) {
                hasQueen = true;
                queen = candidates.k[i];
            }
        for (int32_t i = 1; i <= n; ++i)
            highFallen = highFallen || (trick.k[i].suit == kPik &&
                                        (trick.k[i].rank == kRankKing || trick.k[i].rank == kRankAce));
        if (hasQueen && highFallen) {
            log("sieht das die Pik Dame abgeworfen werden kann.");
            return queen;
        }
        if (n != 3) {
            log("hat Angst die Dame zu spielen, weil noch jemand Pik spielen muss und bedient deshalb mit "
                "niedrigem Pik.");
            sortList(candidates, compareSpadesLowFirst);
            return candidates.k[1];
        }
        const TCardCode c = firstOrSecondIfQueen(candidates);
        if (isQueen(c)) react(70, -2, -3);
        return c;
    }
    // 3. The trick holds penalty points.
    if (!canFollow) {
        log("hat die angespielte Farbe nicht und versucht eine Strafkarte loszuwerden!");
        sortList(candidates, compareDiscard);
        return candidates.k[1];
    }
    int32_t w = 0;
    for (int32_t i = 1; i <= n; ++i)
        if (trick.k[i].suit == led) w = std::max(w, strength(trick.k[i]));
    sortList(candidates, compareDescending);
    if (strength(candidates.k[1]) < w) {
        log("spielt eine hohe Karte die den Stich nicht holt!");
        return candidates.k[1];
    }
    if (n == 3) {
        log("muss den Stich nehmen und tut dies mit der höchsten Stichkarte aber versucht die Pik Dame zu "
            "meiden!");
        react(70, -1, -1);
        return firstOrSecondIfQueen(candidates);
    }
    log("spielt eine niedrige Karte und hofft noch geschlagen zu werden!");
    sortList(candidates, compareAscending);
    if (candidates.anz >= 2 && strength(candidates.k[2]) < w) {
        log("spielt eine hohe Karte die den Stich nicht holt!");
        return candidates.k[2];
    }
    return candidates.k[1];
}

int32_t THeartsProAIPlayer::play() {
    const TCardCode c = chooseByRules();
    if (isNoCard(c)) return -1;
    log("spielt Karte: " + gtool::cardName(c));
    return c.id >= 1 ? c.id : positionOfCard(c);
}

// --- The pro player -----------------------------------------------------------------------------

THeartsUltraProAIPlayer::THeartsUltraProAIPlayer(int32_t seat) : THeartsProAIPlayer(seat) {}

std::string THeartsUltraProAIPlayer::getClassName() const {
    return "THeartsUltraProAIPlayer (pro)";
}

int32_t THeartsUltraProAIPlayer::play() {
    const int32_t seat = playerNumber;
    if (cg.gs.hearts.trick.anz != 0 || seat < 1 || seat > 4 || spieler[seat].count > 7) return THeartsProAIPlayer::play();
    // Every legal lead is played out over the true hands; the lowest own score wins, the first
    // of equal ones.
    const THand legal = legalCardList(false);
    int32_t choice = -1;
    int32_t bestScore = 0;
    for (int32_t i = 0; i < std::min(spieler[seat].count, 13); ++i) {
        bool allowed = false;
        for (int32_t j = 1; j <= legal.anz && !allowed; ++j)
            allowed = legal.k[j].id == i + 1;
        if (!allowed) continue;
        heartski::PlayOut state;
        for (int32_t s = 1; s <= 4; ++s) {
            skat::rebuildHandList(s);
            state.hands[static_cast<size_t>(s)] = spieler[s].hand;
        }
        heartski::playOut(state, seat, i + 1);
        const int32_t score = state.score[static_cast<size_t>(seat)];
        if (choice < 0 || score < bestScore) {
            choice = i;
            bestScore = score;
        }
        log("simulating done for card: " + std::to_string(i) + " score: " + std::to_string(score) +
            " züge: " + std::to_string(state.tricks));
    }
    if (choice < 0) return THeartsProAIPlayer::play();
    log("should play card at index: " + std::to_string(choice));
    log("spielt Karte: " + gtool::cardName(spieler[seat].k[choice + 1].code()));
    return choice + 1;
}

// --- The object ---------------------------------------------------------------------------------

THeartsAIImpl::THeartsAIImpl() : TAbstractCardAIImpl("Hearts KI", gameid::kHearts) {
    log("creating");
    for (int32_t i = 0; i <= ::playerCount; ++i) {
        const int32_t level = i <= 6 ? cg.gs.seatSettings[i][0] : 0;
        if (level == 1)
            players.push_back(TAIPlayer::create<THeartsAIPlayer>(i));
        else if (level == 2)
            players.push_back(TAIPlayer::create<THeartsProAIPlayer>(i));
        else
            players.push_back(TAIPlayer::create<THeartsUltraProAIPlayer>(i));
    }
    log("creation done");
}

void THeartsAIImpl::cleanUp() {
    log("Cleaning up ...");
    players.clear();
    log("Cleaning up done!");
}

void THeartsAIImpl::karte_bewegt(int32_t, int32_t, TCardCode) {}

void THeartsAIImpl::play() {
    log("--------------------- Nächster Spieler ------------------------");
    TGameState& gs = cg.gs;
    const int32_t seat = gs.akspieler;
    if (gs.subState != 3 || seat < 0 || seat >= static_cast<int32_t>(players.size()) || !players[static_cast<size_t>(seat)])
        return;
    THeartsAIPlayer& player = *players[static_cast<size_t>(seat)];
    const int32_t pending = gs.bl.pendingDecision;
    if (gs.bl.choicesShown && pending >= hearts::kDecisionPassLeft && pending <= hearts::kDecisionPassAcross) {
        gs.hearts.passList.anz = 0;
        skat::rebuildHandList(seat);
        player.passCards();
        const THand pass = gs.hearts.passList;
        movesink::submitMove(movesink::mkCardList, 0, 0, &pass);
        movesink::submitMove(movesink::mkAnswer, 0, hearts::kAnswerPass);
        return;
    }
    if (gs.bl.mayPlayCard && pending == hearts::kDecisionPlay) {
        const int32_t position = player.play();
        movesink::submitMove(movesink::mkPlayCard, seat, position);
    }
}
