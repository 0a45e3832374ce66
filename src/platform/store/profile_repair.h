#pragma once
// Bringing the stored values of a profile back to what the game can read, by the game's key table.

#include <string>
#include <string_view>

#include "platform/store/sqlite_handles.h"

namespace redline {

class ProfileSchema;

// Inside the caller's transaction: every value of a key in `schema` that its readers could not take
// as it is gets repaired (one log line each, naming `name`), its old kind and value copied into the
// table `repaired` first; keys the table seeds are written when absent. False with `error` set when
// the database failed; the caller rolls back then.
bool RepairProfileDb(sqlite3* db, const ProfileSchema& schema, std::string_view name, std::string& error);

}  // namespace redline
