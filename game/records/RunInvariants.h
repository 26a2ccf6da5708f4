#pragma once
#include <string>
#include <vector>

namespace game {

class TeamRecord;

/// The rules a run must obey at every moment of play, whatever the player or a bot did: money and
/// food never below zero, life within 0 and its maximum, the deck within MAX_DECK, and no owned
/// card in more than one battle pile (or twice in one). Each broken rule is one message naming what
/// broke and the values; an empty list means the run is sound. Debug tools call it every frame.
std::vector<std::string> CheckRunInvariants(TeamRecord& team);

}  // namespace game
