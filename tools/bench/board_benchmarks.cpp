#include "bench/gauges.h"
#include "bench/guarded.h"
#include "bench/sample_games.h"
#include "bench/table.h"
#include "engine/view/pan_zoom_camera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Crovask::Bench
{
using Core::PlayerType;

namespace
{
constexpr int Frames = 240;
constexpr QPointF MiddleOfBoard(800, 420);

/// Far enough in for a full trail and cards in every hand.
Core::PersistentGameState GameUnderWay()
{
    return AtHuntersTurn(LongGame(), 200);
}

/// Goes round once in two seconds.
double Angle(int frame)
{
    return frame * std::numbers::pi / 60;
}

/// A frame each iteration. The CPU column counts every thread; the slow frames are timed on the main one.
void MeasureFrames(benchmark::State& run, Table& table, const std::function<void(int)>& playFrame)
{
    const int paintedBefore = table.FramesPainted();
    std::vector<double> times;
    for ([[maybe_unused]] auto iteration : run)
    {
        const Milliseconds start = ThreadTime();
        playFrame(static_cast<int>(times.size()));
        times.push_back((ThreadTime() - start).count());
    }
    std::ranges::sort(times);
    run.counters["p99_ms"] = times[times.size() * 99 / 100];
    run.counters["worst_ms"] = times.back();
    run.counters["painted"] = table.FramesPainted() - paintedBefore;
    run.counters["peak_MB"] = PeakMegabytes(QCoreApplication::applicationPid()).value_or(0);
}

/// A hunter's turn, with the window on show.
struct WaitingTable : Table
{
    WaitingTable() : Table(GameUnderWay(), PlayerType::Human)
    {
        Resume();
        ShowWindow();
        ComeToRest();
    }

    Engine::PanZoomCamera& Camera() { return Screen().Find<Engine::PanZoomCamera>(); }
};

void Idle(benchmark::State& run)
{
    WaitingTable table;
    MeasureFrames(run, table, [&](int) { table.Screen().Step(); });
}
CROVASK_BENCHMARK(Idle)->Name("Board/Idle")->Iterations(Frames)->MeasureProcessCPUTime();

/// Twenty seconds of five computer seats, with their animations and autosaves.
void ComputerGame(benchmark::State& run)
{
    Table table(GameUnderWay(), PlayerType::AI);
    table.Resume();
    if (run.range() != 0)
        table.ShowWindow();
    const int actionsBefore = table.ActionsLogged();
    MeasureFrames(run, table, [&](int) { table.Screen().Step(); });
    run.counters["actions"] = table.ActionsLogged() - actionsBefore;
}
CROVASK_BENCHMARK(ComputerGame)
    ->Name("Board/FrameStep")
    ->ArgName("painting")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1'200)
    ->MeasureProcessCPUTime();

/// The mouse drags the board round in circles, from close by.
void Pan(benchmark::State& run)
{
    constexpr double Radius = 220;
    WaitingTable table;
    table.Camera().ZoomAbout(MiddleOfBoard, 0.7 / table.Camera().zoom());
    table.ComeToRest();
    const auto pointer = [](int frame) {
        return MiddleOfBoard + QPointF(std::cos(Angle(frame)), std::sin(Angle(frame))) * Radius;
    };
    table.Screen().MouseDown(pointer(-1));
    MeasureFrames(run, table, [&](int frame) { table.Screen().Hover(pointer(frame)); });
}
CROVASK_BENCHMARK(Pan)->Name("Board/Pan")->Iterations(Frames)->MeasureProcessCPUTime();

/// In and out, over the camera's whole range.
void Zoom(benchmark::State& run)
{
    WaitingTable table;
    Engine::PanZoomCamera& camera = table.Camera();
    MeasureFrames(run, table, [&](int frame) {
        const double zoom = std::lerp(camera.SmallestZoom(), camera.maximumZoom(), (1 - std::cos(Angle(frame))) / 2);
        camera.ZoomAbout(MiddleOfBoard, zoom / camera.zoom());
        table.Screen().Step();
    });
}
CROVASK_BENCHMARK(Zoom)->Name("Board/Zoom")->Iterations(Frames)->MeasureProcessCPUTime();
}
}
