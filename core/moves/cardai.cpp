#include "core/moves/cardai.h"

#include "core/base/appseam.h"
#include "core/base/ctlview.h"
#include "core/moves/randommove.h"

TAbstractCardAIImpl::TAbstractCardAIImpl(const std::string& name, uint8_t gameId)
    : name_(name), gameId_(gameId) {}

void TAbstractCardAIImpl::karte_bewegt(int32_t, int32_t, TCardCode) {}

bool TAbstractCardAIImpl::saveState(const std::string&) {
    return true;
}

void TAbstractCardAIImpl::clearState() {}

bool TAbstractCardAIImpl::loadState(const std::string&) {
    return true;
}

void TAbstractCardAIImpl::play() {
    log("plays random KI");
    gtool::randomMove(false);
}

std::string TAbstractCardAIImpl::getName() const {
    return name_;
}

void TAbstractCardAIImpl::log(const std::string& msg) {
    appseam::logMessage(name_ + ": " + msg);
}

bool TAbstractCardAIImpl::isType(int32_t gameId) const {
    return gameId == gameId_;
}

TAIPlayer::TAIPlayer(int32_t number) : playerNumber(number) {}

std::string TAIPlayer::getClassName() const {
    return "TAIPlayer";
}

std::string TAIPlayer::getDisplayName() const {
    return ctlview::seatName(playerNumber) + "(" + std::to_string(playerNumber) + ")";
}

void TAIPlayer::log(const std::string& msg) const {
    appseam::logMessage(getDisplayName() + ": " + msg);
}

namespace cardai {

namespace {
Lookup lookup = nullptr;
}  // namespace

void setLookup(Lookup l) {
    lookup = l;
}

ICardAI* getCardAIByType(int32_t gameId) {
    return lookup ? lookup(gameId) : nullptr;
}

}  // namespace cardai
