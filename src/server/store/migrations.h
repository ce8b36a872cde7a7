#pragma once

#include <span>
#include <string_view>

namespace Crovask::Server::Store
{
/// One step of the schema. Its statements are in the SQL that SQLite and PostgreSQL share, separated by ";" at the end
/// of a line, and run in one transaction. A migration once released is never changed: a change is a new one.
struct Migration
{
    int Version;
    std::string_view Name;
    std::string_view Statements;
};

/// Every migration, oldest first, with versions rising by one. Add a table by adding a migration at the end.
std::span<const Migration> Migrations();
}
