#pragma once

namespace Crovask::Online
{
/// Whether the device can reach the internet, and how.
class NetworkStatusService
{
public:
    enum class Status
    {
        NoConnection = 0,
        MobileData = 1,
        WiFi = 2,
        /// Never answered: a cable counts as Wi-Fi.
        LAN = 3,
    };

    enum class Reachability
    {
        NotReachable,
        ViaCarrierDataNetwork,
        ViaLocalAreaNetwork,
    };

    Status CurrentStatus() const;
    /// Throws `std::out_of_range` for a value outside the three.
    static Status FromReachability(Reachability reachability);
};
}
