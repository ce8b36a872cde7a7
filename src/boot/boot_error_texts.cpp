/*
 * Supplies the words of the boot error screen and the mail that reports its errors. The apology is
 * chosen by language, while the raw text and the mail are built from the logged errors themselves.
 */
#include "boot/boot_error_texts.h"

#include "app/platform/build_version.h"
#include "app/platform/global_settings.h"
#include "app/text/localisation_service.h"
#include "engine/text.h"
#include "runtime/text.h"

#include <algorithm>

namespace Crovask::BootScene
{
using namespace App;

namespace
{
constexpr auto BootErrorEmailSubject = "Crovask Boot Error";

QByteArray Escaped(std::string_view text)
{
    // An ampersand or a line break in an error becomes %26 or %0A, so it cannot end the mail's
    // field early. The "@" is left as it is for the address.
    return QUrl::toPercentEncoding(Engine::ToQString(text), "@");
}
}

ZVSystemLanguage GetZVSystemLanguage()
{
    // Asks the static list, which needs no running service. A French device gets English while
    // that list holds only English.
    const ZVSystemLanguage device = Application::Current().SystemLanguage;
    const bool supported = std::ranges::count(CvkLocalisationService::SupportedLanguages(), device) > 0;
    return supported ? device : ZVSystemLanguage::English;
}

std::string GetErrorMessageText(ZVSystemLanguage language)
{
    using enum ZVSystemLanguage;
    switch (language)
    {
    case Chinese:
    case SimplifiedChinese: return "很抱歉。发生了出乎意料的错误。尝试重新启动游戏";
    case French: return "Nous sommes désolés. Une erreur inattendue s'est produite. Essayez de redémarrer le jeu.";
    case German:
        return "Es tut uns leid. Es ist ein unerwarteter Fehler aufgetreten. Versuche, das Spiel neu zu starten.";
    case Italian: return "Ci scusiamo: si è verificato un errore inatteso. Prova a riavviare il gioco.";
    case Japanese: return "申し訳ありません。予期しないエラーが発生しました。ゲームを再起動してみてください。";
    case Russian: return "Извините. Возникла неожиданная ошибка. Попробуйте перезапустить игру.";
    case Spanish: return "Lo sentimos. Ha tenido lugar un error inesperado. Intenta reiniciar el juego.";
    default: return "\nWe apologise. There has been an unexpected error.  \nTry restarting the game.\n\t\t\t";
    }
}

std::string GetSupportButtonText()
{
    return "Report Error";
}

std::string RawErrorText(const LoggedException& error)
{
    if (error.Reason == R"(UNC paths should be of the form \\server\share.)")
        return error.Name + "\nUnable to run from the shared folder.";
    // A zero-width space after each slash gives a label a place to break the line. Text copied
    // from it holds these invisible characters, so the mail takes the untouched Reason instead.
    return error.Name + "\n" + ReplaceAll(ReplaceAll(error.Reason, "\\", "\\\u200B"), "/", "/\u200B");
}

QUrl ErrorReportMail(std::span<const LoggedException> errors)
{
    std::vector<std::string> entries;
    for (const LoggedException& error : errors)
        entries.push_back(fmt::format("{}\n{}\n{}", error.Name, error.Reason, error.StackTrace));
    const std::string body = fmt::format("Build {} on {} failed to boot:\n{}", BuildVersion::BuildNumberString(),
                                         Application::Current().OperatingSystem, fmt::join(entries, "\n\n"));
    // The parts are encoded already, so fromEncoded takes the whole as it stands, and the bare ?
    // and & remain the separators.
    return QUrl::fromEncoded("mailto:" + Escaped(ZelvoTechGlobalSettings::Inst().Publisher.SupportEmail) +
                             "?subject=" + Escaped(BootErrorEmailSubject) + "&body=" + Escaped(body));
}
}
