#pragma once
// A tyre friction curve: grip coefficient as a function of slip.

namespace redline {

// Cubic Hermite from (0, 0) up to the extremum, then down (or up) to the asymptote, flat after it.
// With e = |slip|:
//   e ≤ xe:       a = e / xe,              F = ye·(−a³ + a² + a)
//   xe < e < xa:  a = (e − xe)/(xa − xe),  F = ye + (ya − ye)·(3a² − 2a³)
//   e ≥ xa:       F = ya
// Evaluate returns sign(slip)·F·stiffness; the wheel multiplies it by the tyre load (N).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;    // xe
    float extremumValue = 1.0f;   // ye, grip coefficient at xe
    float asymptoteSlip = 0.8f;   // xa
    float asymptoteValue = 0.5f;  // ya, grip coefficient from xa on
    float stiffness = 1.0f;       // multiplies the whole curve; 0 disables this friction

    [[nodiscard]] float Evaluate(float slip) const;
};

}  // namespace redline
