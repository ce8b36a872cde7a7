/*
 * Reduces what Qt knows of the device's network to one of three answers. `CurrentStatus` asks Qt
 * afresh at each call and turns the reply into a `Reachability`, which `FromReachability` maps to
 * the status.
 */
#include "online/core/network_status_service.h"

#include <QNetworkInformation>

#include <stdexcept>

namespace Crovask::Online
{
NetworkStatusService::Status NetworkStatusService::CurrentStatus() const
{
    // Must come before `instance()`, which gives null until a backend is loaded.
    QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* information = QNetworkInformation::instance();
    // Without a way to ask, the device is taken to be on its local network, as a desktop nearly always is.
    if (!information || information->reachability() == QNetworkInformation::Reachability::Unknown)
        return FromReachability(Reachability::ViaLocalAreaNetwork);
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return FromReachability(Reachability::NotReachable);
    // Every reachability but the two handled above ends here, even one limited to the local
    // network: with an Ethernet medium it gives `ViaLocalAreaNetwork`, and so `WiFi`.
    return FromReachability(information->transportMedium() == QNetworkInformation::TransportMedium::Cellular
                                ? Reachability::ViaCarrierDataNetwork
                                : Reachability::ViaLocalAreaNetwork);
}

NetworkStatusService::Status NetworkStatusService::FromReachability(Reachability reachability)
{
    switch (reachability)
    {
    case Reachability::NotReachable: return Status::NoConnection;
    case Reachability::ViaCarrierDataNetwork: return Status::MobileData;
    case Reachability::ViaLocalAreaNetwork: return Status::WiFi;
    }
    throw std::out_of_range("reachability");
}
}
