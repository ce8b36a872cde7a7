/*
 * Holds the parts of a crash report and the factory that joins them. The app's details are fixed
 * when the factory is made, the user can be changed between reports, and breadcrumbs gather as
 * they are added. `Create` reads all three and alters none.
 */
#pragma once

#include "app/reporting/exception_service.h"

#include <deque>
#include <optional>
#include <string>

/// A crash report, with the member names of the service's format.
namespace Crovask::App::BugsnagDTO
{
struct App
{
    std::string id;
    std::string version;
    int versionCode = 0;
    std::string buildUUID;
    std::string releaseStage;
};

struct User
{
    // Unset and empty differ: unset is sent as null, empty as "".
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> email;
};

struct Breadcrumb
{
    std::string timestamp;
    std::string name;
    BreadcrumbType type = BreadcrumbType::log;
    std::string msg;
};

class ReportFactory
{
public:
    static constexpr std::size_t BREADCRUMB_COUNT_MAX = 25;

    ReportFactory(std::string apiKey, std::string notifierLink, App app);

    void AddBreadcrumb(std::string_view text, std::string_view title, BreadcrumbType type);

    /// The report as compact JSON, with the newest breadcrumbs.
    std::string Create(const std::string& name, const std::string& reason, const std::string& stackTrace) const;

    User user;

private:
    std::string _apiKey;
    std::string _notifierLink;
    App _app;
    // Oldest at the front, which is the order they are sent in.
    std::deque<Breadcrumb> _currentBreadcrumbs;
};
}
