// A whole profile as a JSON document: what `kestro-v export N FILE.json` writes, `kestro-v dump
// N --json` prints and `kestro-v import N FILE.json` reads. Its schema is
// cli/profile_document.schema.json (installed in share/kestro-v), described in kestro-v(1),
// "PROFILE DOCUMENTS".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/profile_store.h"

namespace kv::cli {

inline constexpr std::string_view kDocumentKey = "kestro-v profile";
inline constexpr int kDocumentVersion = 1;

// Profile `number` (1..5) and the macros it keeps (its copy of slots 0..9) as a document,
// indented.
std::string profile_document(const profiles::ProfileRecord& record, int number);

// A surface selection as documents and `dump` name it: "off", "maker N", "custom N", or the
// number itself when it is none of those.
std::string surface_selection_text(uint8_t selection);

// Reads a document over `record`: every field of the document is required and replaces the
// record's value; fields the document does not carry (the name, the system pointer levels)
// stay. Returns false with one line per problem, each naming its field; the record may then be
// half-written and must be thrown away. Values are checked for their kind and for fitting
// their field here; their ranges are checked by check_profile.
bool read_profile_document(std::string_view text, profiles::ProfileRecord& record,
                           std::vector<std::string>& problems);

}  // namespace kv::cli
