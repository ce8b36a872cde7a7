/*
 * Gathers the notes and faults of one game and prints each fault once. Qt's messages are passed to
 * the log, and the log's warnings and errors come back through a listener, which files them as
 * faults or as notes. `Print` writes the faults added since its last call, with the recent steps
 * and, where given, a save and a picture. The texts on screen are checked by `Proofread`.
 */
#include "playtest/journal.h"

#include "controller/log/persistent_game_state.h"
#include "game_screen/map/art/board_sheet.h"
#include "playtest/sight.h"
#include "runtime/enum.h"
#include "runtime/files.h"
#include "sim/simulation.h"
#include "support/screen/screen.h"

#include <QRegularExpression>

#include <iostream>

namespace Crovask::Playtest
{
namespace
{
constexpr size_t StepsKept = 16;

// The message is copied into the call, because one from another thread runs only later, in the
// main thread's event loop.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The log belongs to the main thread.
    QMetaObject::invokeMethod(qApp, [message] { Log::Error("Qt warns: {}", message); });
}

void SavePicture(const Tests::Screen& screen, const std::filesystem::path& file)
{
    for (Gameplay::BoardSheet* sheet : Sight().All<Gameplay::BoardSheet>())
        sheet->Sharpen();
    // Saving an image does not create its folder. The format follows from the file's suffix, as
    // none is named.
    std::filesystem::create_directories(file.parent_path());
    Require(screen.Grab().save(Engine::ToQString(file.string()), nullptr, 80), "Cannot write {}", file.string());
}
}

// The listener is declared last in the class, so it is built after the lists that its callback
// fills and destroyed before them.
Journal::Journal(const Options& options, std::int64_t seed)
    : _options(options),
      _seed(seed),
      _listening(Log::Listen(Log::Level::Warning, [this](Log::Level level, std::string_view line) {
          OnLogLine(level == Log::Level::Error, line);
      }))
{
    qInstallMessageHandler(OnQtMessage);
}

Journal::~Journal()
{
    // Puts Qt's own handler back. The handler belongs to the whole process, so the lives of two
    // journals must not overlap.
    qInstallMessageHandler(nullptr);
}

void Journal::OnLogLine(bool isError, std::string_view line)
{
    // A missing text is logged as a mere warning, but counts as a fault here.
    if (isError || line.starts_with("Failed to find text"))
        Report(Fault::Error, std::string(line));
    else
        Note(fmt::format("(warning: {})", line));
}

void Journal::Note(std::string step)
{
    if (_options.Verbose)
        std::cout << step << std::endl;
    _steps.push_back(std::move(step));
    if (_steps.size() > StepsKept)
        _steps.pop_front();
}

void Journal::Report(Fault fault, std::string what)
{
    // Both the kind and the words must match for a finding to be dropped; the same words under
    // another kind are kept.
    if (Finding finding(fault, std::move(what)); std::ranges::find(_findings, finding) == _findings.end())
        _findings.push_back(std::move(finding));
}

bool Journal::Print(const Tests::Screen* screen, const Core::PersistentGameState* record)
{
    if (_printed == _findings.size())
        return false;
    // Taken before the loop moves `_printed`: with seed 7 and two faults printed earlier, the
    // files of this batch are named `fault_7_3`, however many faults it holds.
    const std::filesystem::path stem = Folder() / fmt::format("fault_{}_{}", _seed, _printed + 1);
    for (; _printed < _findings.size(); ++_printed)
        std::cout << fmt::format("{}: {}\n", EnumName(_findings[_printed].first), _findings[_printed].second);

    std::cout << fmt::format("  repeat:    {}\n  presses:   {}\n", _options.ToRepeat(_seed), fmt::join(_steps, ", "));
    if (record)
    {
        WriteFileSafely(stem.string() + ".cvk", record->ToJson());
        std::cout << fmt::format("  save:      {}.cvk, after {}\n", stem.string(),
                                 Sim::NameEntry(*record, record->ActionLog.Size() - 1));
    }
    if (screen)
    {
        SavePicture(*screen, stem.string() + ".png");
        std::vector<std::string> controls;
        for (Engine::Selectable* control : Sight().Available())
            controls.push_back(Describe(*control));
        std::cout << fmt::format("  picture:   {}.png\n  in front:  {}\n  controls:  {}\n  texts:     {}\n",
                                 stem.string(), NameOfForeground(), fmt::join(controls, ", "),
                                 Sight().Texts().join(" | ").simplified());
    }
    std::cout.flush();
    return true;
}

void Journal::Proofread(const Sight& sight)
{
    static const QRegularExpression Markup("<[^>]*>");
    static const QRegularExpression Raw(R"([a-z]_[A-Za-z]|\{\w*\}|\bundefined\b|\bNaN\b)");
    // Each distinct text is examined once in the journal's life. Tags are removed first, so only
    // what is left counts: `<b>card_name</b>` is reported for `card_name`, and an unfilled
    // `{count}` is reported too.
    for (const QString& text : sight.Texts())
        if (_proofread.insert(text).second && QString(text).remove(Markup).contains(Raw))
            Report(Fault::Error, fmt::format("A raw text is shown: \"{}\"", text));
}

void Journal::Illustrate(const Tests::Screen& screen, const QString& name) const
{
    static const QRegularExpression Unsafe("[^A-Za-z0-9]+");
    if (!_options.Shots)
        return;
    const std::filesystem::path file = *_options.Shots / (QString(name).replace(Unsafe, "_").toStdString() + ".png");
    // "Trade: Day 2" becomes `Trade_Day_2.png`. A file left by an earlier run also ends the call
    // here, before the check for clipped texts.
    if (std::filesystem::exists(file))
        return;
    SavePicture(screen, file);
    if (const std::vector<std::string> clipped = screen.ClippedTexts(); !clipped.empty())
        std::cout << fmt::format("Cut short in {}: {}\n", file.filename().string(), fmt::join(clipped, " | "));
}

int Journal::Count(Fault fault) const
{
    return static_cast<int>(std::ranges::count(_findings, fault, &Finding::first));
}

std::filesystem::path Journal::Folder() const
{
    const std::filesystem::path programs = QCoreApplication::applicationDirPath().toStdString();
    // Without a folder for shots, a program in `build/bin` writes to `build/playtest`.
    return _options.Shots.value_or(programs.parent_path() / "playtest");
}
}
