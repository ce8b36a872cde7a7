#include "server/store/migrations.h"

#include <array>

namespace Crovask::Server::Store
{
namespace
{
// Times are milliseconds since 1970-01-01 UTC. Ids are texts made by the server. Secrets are stored only as Argon2id
// strings or as hashes, never as given.
constexpr std::string_view Accounts = R"(
CREATE TABLE players (
    id TEXT PRIMARY KEY,
    created BIGINT NOT NULL,
    last_login BIGINT,
    display_name TEXT,
    avatar_url TEXT NOT NULL DEFAULT ''
);
CREATE INDEX players_by_display_name ON players (display_name);
CREATE TABLE device_links (
    device_id TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (id),
    secret_hash TEXT NOT NULL,
    linked BIGINT NOT NULL
);
CREATE INDEX device_links_by_player ON device_links (player_id);
CREATE TABLE password_logins (
    player_id TEXT PRIMARY KEY REFERENCES players (id),
    username TEXT NOT NULL UNIQUE,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL
);
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (id),
    created BIGINT NOT NULL,
    expires BIGINT NOT NULL
);
CREATE INDEX sessions_by_player ON sessions (player_id);
CREATE TABLE sign_in_failures (
    subject TEXT PRIMARY KEY,
    window_start BIGINT NOT NULL,
    failures BIGINT NOT NULL
);
CREATE TABLE recovery_tokens (
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES players (id),
    expires BIGINT NOT NULL
);
)";

constexpr std::string_view PlayerData = R"(
CREATE TABLE statistics (
    player_id TEXT NOT NULL REFERENCES players (id),
    name TEXT NOT NULL,
    value BIGINT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (player_id, name)
);
CREATE INDEX statistics_by_rank ON statistics (name, value DESC, updated, player_id);
CREATE TABLE user_data (
    player_id TEXT NOT NULL REFERENCES players (id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    public_read BIGINT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (player_id, key)
);
CREATE TABLE publisher_data (
    player_id TEXT NOT NULL REFERENCES players (id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (player_id, key)
);
CREATE TABLE friends (
    player_id TEXT NOT NULL REFERENCES players (id),
    friend_id TEXT NOT NULL REFERENCES players (id),
    tag TEXT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (player_id, friend_id)
);
CREATE TABLE inventory (
    player_id TEXT NOT NULL REFERENCES players (id),
    catalog TEXT NOT NULL,
    item_id TEXT NOT NULL,
    granted BIGINT NOT NULL,
    PRIMARY KEY (player_id, catalog, item_id)
);
CREATE TABLE title_usage (
    player_id TEXT NOT NULL REFERENCES players (id),
    title TEXT NOT NULL,
    first_seen BIGINT NOT NULL,
    last_seen BIGINT NOT NULL,
    PRIMARY KEY (player_id, title)
);
)";

constexpr std::string_view TitleContent = R"(
CREATE TABLE title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE news (
    id TEXT PRIMARY KEY,
    published BIGINT NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL
);
CREATE INDEX news_by_time ON news (published);
CREATE TABLE catalog_items (
    catalog TEXT NOT NULL,
    item_id TEXT NOT NULL,
    position BIGINT NOT NULL,
    display_name TEXT NOT NULL,
    tags TEXT NOT NULL,
    image_url TEXT NOT NULL,
    custom_data TEXT NOT NULL,
    item_class TEXT NOT NULL,
    PRIMARY KEY (catalog, item_id)
);
CREATE TABLE title_content_versions (
    part TEXT PRIMARY KEY,
    fingerprint TEXT NOT NULL
);
)";

// The relay nodes that share one database, and the rooms each owns. A node that stops beating is taken to be gone,
// and its rooms with it.
constexpr std::string_view RelayRooms = R"(
CREATE TABLE relay_nodes (
    address TEXT PRIMARY KEY,
    heartbeat BIGINT NOT NULL
);
CREATE TABLE relay_rooms (
    app_version TEXT NOT NULL,
    name TEXT NOT NULL,
    node TEXT NOT NULL,
    visible BIGINT NOT NULL,
    open BIGINT NOT NULL,
    member_count BIGINT NOT NULL,
    max_members BIGINT NOT NULL,
    listed TEXT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (app_version, name)
);
CREATE INDEX relay_rooms_by_node ON relay_rooms (node);
)";

// How many players hold each value of each statistic, and each block of 256 values, kept with every write, so that a
// position on a leaderboard of a million players is a sum over the blocks and values above it rather than a count of
// the players above it.
constexpr std::string_view StatisticCounts = R"(
CREATE TABLE statistic_counts (
    name TEXT NOT NULL,
    value BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (name, value)
);
INSERT INTO statistic_counts (name, value, players) SELECT name, value, COUNT(*) FROM statistics GROUP BY name, value;
CREATE TABLE statistic_count_blocks (
    name TEXT NOT NULL,
    block BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (name, block)
);
INSERT INTO statistic_count_blocks (name, block, players)
    SELECT name, CASE WHEN value >= 0 THEN value / 256 ELSE -((-value - 1) / 256) - 1 END AS block, COUNT(*)
    FROM statistics GROUP BY name, block;
)";

// Counts of failed sign-ins whose window has passed are dropped now and then, found by this.
constexpr std::string_view SignInFailuresByWindow = R"(
CREATE INDEX sign_in_failures_by_window ON sign_in_failures (window_start);
)";

// A player's game invitations until he fetches them: one from each friend, the newest, with the key of the room.
constexpr std::string_view GameInvites = R"(
CREATE TABLE game_invites (
    player_id TEXT NOT NULL REFERENCES players (id),
    inviter_id TEXT NOT NULL REFERENCES players (id),
    room_key TEXT NOT NULL,
    sent BIGINT NOT NULL,
    PRIMARY KEY (player_id, inviter_id)
);
CREATE INDEX game_invites_by_time ON game_invites (player_id, sent);
)";

// Display names are compared by a key in which case and the forms of one letter do not count. The backend fills the
// key of names given before it, at start.
constexpr std::string_view DisplayNameKeys = R"(
ALTER TABLE players ADD COLUMN display_key TEXT;
CREATE INDEX players_by_display_key ON players (display_key);
)";

// A count of sign-in attempts may make the next one wait until a time; the addresses each player signed in from,
// whose attempts never wait for strangers' failures.
constexpr std::string_view SignInDelays = R"(
ALTER TABLE sign_in_failures ADD COLUMN next_attempt BIGINT NOT NULL DEFAULT 0;
CREATE TABLE known_addresses (
    player_id TEXT NOT NULL REFERENCES players (id),
    address TEXT NOT NULL,
    last_seen BIGINT NOT NULL,
    PRIMARY KEY (player_id, address)
);
CREATE INDEX known_addresses_by_time ON known_addresses (last_seen);
)";

// Sessions and recovery tokens are found by their expiry, so that those long past can go without reading them all.
constexpr std::string_view ExpiryIndexes = R"(
CREATE INDEX sessions_by_expiry ON sessions (expires);
CREATE INDEX recovery_tokens_by_expiry ON recovery_tokens (expires);
)";

// Display names that look alike are told apart by the confusable skeleton of their key, which the backend fills for
// names given before it, at start.
constexpr std::string_view DisplayNameSkeletons = R"(
ALTER TABLE players ADD COLUMN display_skeleton TEXT;
CREATE INDEX players_by_display_skeleton ON players (display_skeleton);
)";

// What each statistic of each player rose by within the hour that began at `rise_start`, which is held to what an
// hour of games can give.
constexpr std::string_view StatisticRises = R"(
ALTER TABLE statistics ADD COLUMN rise_start BIGINT NOT NULL DEFAULT 0;
ALTER TABLE statistics ADD COLUMN risen BIGINT NOT NULL DEFAULT 0;
)";

// The last heartbeat of each player, in milliseconds by the server's clock, which runs on past 2038: it was a statistic
// of 32-bit seconds, and is one no longer.
constexpr std::string_view LastBeats = R"(
ALTER TABLE players ADD COLUMN last_beat BIGINT;
UPDATE players SET last_beat = (SELECT s.value * 1000 FROM statistics s WHERE s.player_id = players.id AND s.name = 'timestamp');
DELETE FROM statistic_counts WHERE name = 'timestamp';
DELETE FROM statistic_count_blocks WHERE name = 'timestamp';
DELETE FROM statistics WHERE name = 'timestamp';
)";

// Skeletons are now taken of the name's folded key, shaped as capitals and as small letters, where they were taken of
// the name as it stood: the old ones go, and the backend fills them anew at start.
constexpr std::string_view FoldedSkeletons = R"(
UPDATE players SET display_skeleton = NULL;
)";

constexpr std::array<Migration, 14> All = {{
    {1, "accounts, devices, sessions and sign-in limits", Accounts},
    {2, "statistics, player data, friends and inventory", PlayerData},
    {3, "title data, news and catalogs", TitleContent},
    {4, "relay nodes and their rooms", RelayRooms},
    {5, "players a statistic value", StatisticCounts},
    {6, "sign-in failures by their window", SignInFailuresByWindow},
    {7, "game invitations", GameInvites},
    {8, "display names by their key", DisplayNameKeys},
    {9, "sign-in delays and known addresses", SignInDelays},
    {10, "sessions and recovery tokens by their expiry", ExpiryIndexes},
    {11, "display names by their skeleton", DisplayNameSkeletons},
    {12, "statistics' rise within the hour", StatisticRises},
    {13, "the last heartbeat of each player", LastBeats},
    {14, "display names' skeletons of their folded key", FoldedSkeletons},
}};
}

std::span<const Migration> Migrations()
{
    return All;
}
}
