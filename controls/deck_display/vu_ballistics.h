#pragma once
// How a VU meter's needle moves: a damped mass on a spring, driven towards the swing the sound
// asks for. Tuned like the standard meter: a step is reached to 99 % in 300 ms, with an overshoot
// of about 1.5 %, rising and falling alike. The needle stops at both ends of the dial.

namespace tarvina {

class VuBallistics {
  public:
    VuBallistics();

    // Moves the needle on by dt seconds towards the target swing (see vu_scale.h).
    void step(double target, double dt);
    double swing() const { return swing_; }
    // Lying at its left stop and still: nothing more will move until a sound comes.
    bool atRest() const;

  private:
    double swing_;
    double speed_ = 0.0;
};

}  // namespace tarvina
