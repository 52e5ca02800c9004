#pragma once
// The shape of a punch: a decaying oscillation that starts and ends at rest.

namespace engine {

// Displacement, as a fraction of the punch vector, at normalized time
// `progress` in [0, 1].
//
//   wave(p) = sin(2 * pi * vibrato * p) * (1 - p), with the negative lobes scaled by elasticity
//
// The sine starts upward, so the first swing goes toward start + punch. Each of
// the `vibrato` full cycles swings out along the punch, back through the start
// and to the opposite side, and home again; `elasticity` in [0, 1] sets how far
// the opposite swing goes (0 never passes the start, 1 is symmetric). The
// linear envelope (1 - p) shrinks each swing and makes the value exactly 0 at
// p = 1, whatever rounding the sine has there. vibrato below 1 counts as 1;
// elasticity is clamped to [0, 1].
float PunchWave(float progress, int vibrato, float elasticity);

}  // namespace engine
