#include "controller/morvane_markers.h"
#include "runtime/type_table.h"
#include "state/game_chat.h"

namespace Crovask::Core::GameActions
{
const TypeTable& IGameChat::Types()
{
    // Peers name a chat item by its class, so renaming one parts the builds that disagree.
    static const TypeTable table = [] {
        TypeTable types;
        types.Add<NetChat>("Crovask.Core.GameActions.NetChat");
        types.Add<RejectedSpeedyTelegraphActionNotification>(
            "Crovask.Core.GameActions.RejectedSpeedyTelegraphActionNotification");
        types.Add<Core::MorvaneLocationMarkerNetworkMessage>(
            "Crovask.Core.GameActions.MorvaneLocationMarkerNetworkMessage");
        return types;
    }();
    return table;
}
}
