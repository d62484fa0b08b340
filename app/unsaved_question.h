// Before the program leaves a profile's unsaved edits behind (another profile shown,
// the program ended, the mouse back after a replug) it asks about each such profile
// in turn: Save saves it and goes on, Discard drops the edits and goes on, Cancel
// stays where the user was.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace kv::app {

class ProfileOperations;

class UnsavedQuestion {
  public:
    enum class Answer { save, discard, cancel };
    // Opens the question about profile `index`; false when it cannot be shown.
    using Ask = std::function<bool(int index)>;

    UnsavedQuestion(ProfileOperations& profiles, Ask ask);

    // Asks about each of `indexes` that has unsaved edits, one after the other. `go_on` runs
    // once none of them is left unsaved (at once when none was), `stay` when the user cancels,
    // a save fails or a question cannot be shown. False, with neither run, while another round
    // of questions is still open.
    bool ask_about(std::vector<int> indexes, std::function<void()> go_on,
                   std::function<void()> stay = {});
    // The answer to the open question; ignored when none is open.
    void answer(Answer answer);
    // True from the first question of a round until its end (a save in between included).
    bool asking() const { return m_round.has_value(); }

  private:
    struct Round {
        std::vector<int> left;
        std::function<void()> go_on;
        std::function<void()> stay;
        std::optional<int> open;  // the profile asked about, until its answer
    };

    void ask_next();
    void end(bool went_on);

    ProfileOperations& m_profiles;
    Ask m_ask;
    std::optional<Round> m_round;
};

}  // namespace kv::app
