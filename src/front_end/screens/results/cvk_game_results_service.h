#pragma once

#include "runtime/subscription.h"

namespace Crovask::FrontEnd
{
/// Remembers how the last game ended, for the results scene, which comes when the game is gone.
class CvkGameResultsService
{
public:
    CvkGameResultsService();

    bool HunterVictory = false;

private:
    Subscription _outcome;
};
}
