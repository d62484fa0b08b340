// Which profiles hold edits that the mouse does not have yet, and each profile as
// it was last read from or saved to the mouse, so that its edits can be dropped.
// The profile editor's dirty flags say what the user changed; a record that was
// changed around the editor is told by comparing it with its kept copy.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "host/app_context.h"

namespace kv::app {

class UnsavedEdits {
  public:
    explicit UnsavedEdits(host::AppContext& app);

    // True when the user changed profile `index` since it was last read or saved.
    bool profile_has_unsaved_edits(int index) const;
    // The profiles with unsaved edits, in order.
    std::vector<int> unsaved_profiles() const;
    bool any() const { return !unsaved_profiles().empty(); }

    // Profile `index` is what the mouse holds (it was just read or saved): nothing of it is
    // unsaved.
    void keep(int index);
    // The mouse holds `read` for profile `index`, while the record keeps the user's edits: they
    // stay unsaved, and Discard gives the mouse's copy.
    void keep_read(int index, const profiles::ProfileRecord& read);
    // Drops the edits of profile `index`: it is as last read or saved.
    void discard(int index);

  private:
    host::AppContext& m_app;
    std::unique_ptr<std::array<profiles::ProfileRecord, profiles::kProfileCount>> m_kept;
    std::array<bool, profiles::kProfileCount> m_has_kept{};
};

}  // namespace kv::app
