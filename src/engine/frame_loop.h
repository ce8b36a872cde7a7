#pragma once

namespace Crovask::Engine
{
class Stage;

/// Steps the stage from a timer, whether or not anything repaints, until it quits or its window is closed. No task
/// resumes after that. Returns the program's exit code.
int RunFrameLoop(Stage& stage);
}
