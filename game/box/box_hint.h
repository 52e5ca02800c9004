#pragma once
// The box game's hint: the player's next step of a shortest win from the position in play,
// searched by the box solver on the game's own rules within a time bound. The last shortest win
// found is kept, so a player who follows the hints (or comes back onto that path by undo) gets
// the next step without a new search.

#include <chrono>
#include <vector>

#include "game/basic/hint_search.h"
#include "game/box/box_puz_rules.h"

namespace lumo::box {

struct BoxHint {
    HintStatus status = HintStatus::OutOfTime;
    Cell direction;  // when found
};

class BoxHinter {
  public:
    // The board the hints are for; forgets the kept win.
    void Reset(const Board& board);
    BoxHint Next(const Pieces& pieces, std::chrono::steady_clock::duration bound);

  private:
    Board board_;
    std::vector<Pieces> positions_;  // positions_[k] is where moves_[k] is made
    std::vector<Cell> moves_;
};

}  // namespace lumo::box
