#pragma once

#include "server/backend/backend_service.h"
#include "server/store/database.h"
#include "server/support/http_client.h"
#include "server/support/store_kinds.h"
#include "server/transport/listener.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>

namespace Crovask::Server::Backend
{
using Json = nlohmann::ordered_json;

/// A cheap Argon2id, so that the tests sign in often; the costs the server runs with are measured by crovask-bench.
inline constexpr Secrets::Cost TestCost{1, 64U * 1024};

/// The backend in this process on a fresh store of the test's kind, behind a real listener on a loopback port, with a
/// clock the test moves and the title content of the checkout.
struct BackendTest : testing::TestWithParam<std::string>
{
    BackendTest() : BackendTest(4) {}

    /// With as many workers to answer calls as a server gives them, for the tests of floods.
    explicit BackendTest(unsigned workers)
        : where(Tests::FreshDatabase(GetParam(), folder.Path())),
          database(Store::Database::Open(where, folder.Path())),
          listener("127.0.0.1", 0, 1, workers)
    {
        settings.ContentFolder = Tests::AssetFolder() / "liveops";
        settings.Mail.Outbox = folder.Path() / "outbox";
        settings.PasswordCost = TestCost;
        settings.DeviceSecretCost = TestCost;
        settings.Now = [this] { return now.load(); };
        // The tests make their players from one address.
        settings.AccountsPerAddress = 1000;
        Restart();
    }

    ~BackendTest() override { listener.Stop(); }

    /// A new backend on the same store, as after a restart or on another process.
    void Restart()
    {
        auto next = std::make_unique<BackendService>(*database, settings);
        listener.SetHttpService(next.get());
        if (listener.Port() == 0)
            listener.Start();
        backend = std::move(next);
    }

    /// POSTs a call, from the loopback address `from` when given, and answers the whole answer.
    Tests::HttpAnswer Send(std::string_view name, const std::string& body, const std::string& token = {},
                           std::string_view from = {})
    {
        std::vector<std::pair<std::string, std::string>> headers;
        if (!token.empty())
            headers.emplace_back("Authorization", "Bearer " + token);
        return Tests::SendHttp(listener.Port(), "POST", fmt::format("/api/{}", name), body, headers, from);
    }

    /// POSTs a call and answers its status and body.
    std::pair<int, Json> Call(std::string_view name, const std::string& body, const std::string& token = {},
                              std::string_view from = {})
    {
        const Tests::HttpAnswer answer = Send(name, body, token, from);
        return {answer.Status, Json::parse(answer.Body, nullptr, false)};
    }

    /// A call that must succeed.
    Json Ok(std::string_view name, const std::string& body, const std::string& token, std::string_view from = {})
    {
        auto [status, answer] = Call(name, body, token, from);
        EXPECT_EQ(status, 200) << name << " " << answer.dump();
        return answer;
    }

    /// The code of a call that must fail.
    int Code(std::string_view name, const std::string& body, const std::string& token = {}, std::string_view from = {})
    {
        auto [status, answer] = Call(name, body, token, from);
        EXPECT_GE(status, 400) << name << " " << answer.dump();
        return answer.value("Code", 0);
    }

    struct Player
    {
        std::string Id;
        std::string Token;
        std::string DeviceId;
        std::string Secret;
    };

    /// A new player, signed in with a device of his own.
    Player NewPlayer()
    {
        Player player;
        const int number = ++players;
        player.DeviceId = fmt::format("ANDROID_TEST{}", number);
        player.Secret = fmt::format("{:0>64}", number);
        const Json answer = Ok("LoginWithDevice", DeviceBody(player.DeviceId, player.Secret), {});
        player.Id = answer.value("PlayerId", "");
        player.Token = answer.value("SessionTicket", "");
        return player;
    }

    static std::string DeviceBody(const std::string& id, const std::string& secret, bool create = true)
    {
        return Json{{"DeviceId", id}, {"DeviceSecret", secret}, {"CreateAccount", create}}.dump();
    }

    Tests::TempFolder folder;
    std::string where;
    std::unique_ptr<Store::Database> database;
    // 2026-12-30 15:00:00 UTC, a Wednesday.
    std::atomic<std::int64_t> now = 1798642800000;
    BackendSettings settings;
    std::unique_ptr<BackendService> backend;
    Listener listener;
    int players = 0;
};
}
