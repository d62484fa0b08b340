// The protocol's required pauses go through this seam, so tests need not wait
// and benchmarks can count the required waiting apart from our own time.
#pragma once

namespace kv::device {

class Pause {
  public:
    virtual ~Pause() = default;
    virtual void sleep_ms(int ms) = 0;
};

// Sleeps for real.
class RealPause final : public Pause {
  public:
    void sleep_ms(int ms) override;
};

// Only adds the time up.
class CountingPause final : public Pause {
  public:
    void sleep_ms(int ms) override { total_ms += ms; }
    long long total_ms = 0;
};

}  // namespace kv::device
