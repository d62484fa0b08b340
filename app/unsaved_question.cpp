/*
 * Runs one round of questions at a time, its whole state in `m_round`. ask_next opens a question,
 * answer acts on the reply and leads back to ask_next, and end closes the round with one of its
 * two callbacks.
 */
#include "app/unsaved_question.h"

#include <utility>

#include "app/profile_operations.h"

namespace kv::app {

UnsavedQuestion::UnsavedQuestion(ProfileOperations& profiles, Ask ask)
    : m_profiles(profiles), m_ask(std::move(ask)) {}

bool UnsavedQuestion::ask_about(std::vector<int> indexes, std::function<void()> go_on,
                                std::function<void()> stay) {
    if (m_round) return false;
    m_round = Round{std::move(indexes), std::move(go_on), std::move(stay), std::nullopt};
    ask_next();
    return true;
}

void UnsavedQuestion::ask_next() {
    auto& left = m_round->left;
    // Checked again at each turn, since a profile may have lost its edits since the round began.
    while (!left.empty() && !m_profiles.unsaved().profile_has_unsaved_edits(left.front()))
        left.erase(left.begin());
    if (left.empty()) return end(true);
    const int index = left.front();
    left.erase(left.begin());
    if (!m_ask(index)) return end(false);
    m_round->open = index;
}

void UnsavedQuestion::answer(Answer answer) {
    if (!m_round || !m_round->open) return;
    // Closes the question before acting on it, so a second answer during a running save is
    // ignored.
    const int index = *std::exchange(m_round->open, std::nullopt);
    switch (answer) {
        case Answer::cancel:
            return end(false);
        case Answer::discard:
            m_profiles.discard_edits(index);
            return ask_next();
        case Answer::save:
            // A save that fails has told the user so; the edits stay and so does the user.
            m_profiles.save_profile(index, [this](bool saved) {
                if (!m_round) return;
                if (saved)
                    ask_next();
                else
                    end(false);
            });
            return;
    }
}

void UnsavedQuestion::end(bool went_on) {
    // The round is moved out and cleared first, so a callback can start a new round with
    // ask_about.
    Round round = std::move(*m_round);
    m_round.reset();
    if (went_on && round.go_on) round.go_on();
    if (!went_on && round.stay) round.stay();
}

}  // namespace kv::app
