#pragma once

#include "server/support/postgres_server.h"

#include <filesystem>
#include <string>

namespace Crovask::Tests
{
/// A fresh, empty database of a kind ("sqlite" or "postgresql", the two that every store test runs on) for
/// `--database`: a file in `folder`, or a new database of the shared PostgreSQL.
inline std::string FreshDatabase(const std::string& kind, const std::filesystem::path& folder)
{
    if (kind == "postgresql")
        return PostgresServer::Shared().NewDatabase();
    return "sqlite:" + (folder / "store.db").string();
}
}
