/*
 * Keeps the single process-wide holder hook and queries it, answering empty while no function is
 * set.
 */
#include "bookinghooks.h"

namespace rental {

VehicleHolders &vehicleHolders()
{
    static VehicleHolders holders;
    return holders;
}

QHash<QString, QString> holdersOf(data::Base *base, const BookingRequest &request)
{
    return vehicleHolders() ? vehicleHolders()(base, request) : QHash<QString, QString>();
}

} // namespace rental
