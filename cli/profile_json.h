// A whole profile as a JSON document (the schema is in kestro-v(1), "PROFILE DOCUMENTS"): what
// `kestro-v export N FILE.json` writes and `kestro-v import N FILE.json` reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles/profile_store.h"

namespace kv::cli {

inline constexpr std::string_view kDocumentKey = "kestro-v profile";
inline constexpr int kDocumentVersion = 1;

// The record and the macros it keeps (its copy of slots 0..9) as a document, indented.
std::string profile_document(const profiles::ProfileRecord& record);

// Reads a document over `record`: every field of the document is required and replaces the
// record's value; fields the document does not carry (the name, the system pointer levels)
// stay. Returns false with one line per problem, each naming its field; the record may then be
// half-written and must be thrown away. Values are checked for their kind and for fitting
// their field here; their ranges are checked by check_profile.
bool read_profile_document(std::string_view text, profiles::ProfileRecord& record,
                           std::vector<std::string>& problems);

}  // namespace kv::cli
