/*
 * Tells edited profiles from those the mouse already has, by the editor's dirty flag first and
 * then by a byte comparison with a kept copy. keep and keep_read set that copy, and discard puts
 * it back through the editor.
 */
#include "app/unsaved_edits.h"

#include <cstring>

namespace kv::app {

UnsavedEdits::UnsavedEdits(host::AppContext& app)
    : m_app(app),
      m_kept(std::make_unique<std::array<profiles::ProfileRecord, profiles::kProfileCount>>()) {}

bool UnsavedEdits::profile_has_unsaved_edits(int index) const {
    if (!profiles::is_profile_index(index)) return false;
    if (m_app.editor.is_dirty(index)) return true;
    const auto i = size_t(index);
    // Without a kept copy there is nothing to compare, and the dirty flag alone decides.
    return m_has_kept[i] && std::memcmp(&m_app.store->profiles[index], &(*m_kept)[i],
                                        sizeof(profiles::ProfileRecord)) != 0;
}

std::vector<int> UnsavedEdits::unsaved_profiles() const {
    std::vector<int> unsaved;
    for (int index = 0; index < profiles::kProfileCount; ++index)
        if (profile_has_unsaved_edits(index)) unsaved.push_back(index);
    return unsaved;
}

void UnsavedEdits::keep(int index) {
    if (!profiles::is_profile_index(index)) return;
    (*m_kept)[size_t(index)] = m_app.store->profiles[index];
    m_has_kept[size_t(index)] = true;
    // Both steps are needed: a flag left dirty would still report the profile as unsaved, whatever
    // the copy says.
    m_app.editor.mark_clean(index);
}

void UnsavedEdits::keep_read(int index, const profiles::ProfileRecord& read) {
    if (!profiles::is_profile_index(index)) return;
    (*m_kept)[size_t(index)] = read;
    m_has_kept[size_t(index)] = true;
}

void UnsavedEdits::discard(int index) {
    if (!profiles::is_profile_index(index)) return;
    // Before the first read or save there is no copy, so the editor's own discard is used.
    if (m_has_kept[size_t(index)])
        m_app.editor.take_record(index, (*m_kept)[size_t(index)]);
    else
        m_app.editor.discard(index);
}

}  // namespace kv::app
