/*
 * Builds a mailto link whose address, subject and body are percent-encoded one by one before they
 * are joined.
 */
#include "front_end/screens/settings/email.h"

#include <fmt/ranges.h>

namespace Crovask::FrontEnd
{
namespace
{
QByteArray EscapeText(const std::string& text)
{
    // This escapes & and line breaks too, so a text cannot end its field early; @ stays as it is
    // for the address.
    return QByteArray::fromStdString(text).toPercentEncoding("@");
}
}

QUrl Email::Link(const std::vector<std::string>& bodyInjects, const ILocalisationService& localisation) const
{
    std::vector<std::string> lines;
    // A key without a text still takes up a line, left empty.
    for (const std::string& key : LineKeys)
        lines.push_back(localisation.TextExistsForKey(key) ? localisation.GetText(key) : "");
    const std::string body = fmt::format("{}\n\n{}", fmt::join(bodyInjects, "\n"), fmt::join(lines, "\n"));
    return QUrl::fromEncoded("mailto:" + EscapeText(Address) +
                             "?subject=" + EscapeText(localisation.GetText(SubjectKey)) + "&body=" + EscapeText(body));
}
}
