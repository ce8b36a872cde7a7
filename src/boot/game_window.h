#pragma once

class QWindow;

namespace Crovask::BootScene
{
/// Gives the window its title and icon, and shows it in the middle of the screen, as large as fits up to its design
/// size.
void OpenGameWindow(QWindow& window);
}
