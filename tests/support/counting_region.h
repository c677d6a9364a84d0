#pragma once

#include "viewer/regions/external_region.h"

namespace lumipane::test {

// An external region of a 2 × 2 square that counts how often its shape is computed.
class CountingRegion : public ExternalRegion
{
public:
    using ExternalRegion::changed;
    using ExternalRegion::ExternalRegion;
    mutable int computed = 0;

protected:
    std::optional<QRegion> createRegion() const override
    {
        ++computed;
        return QRegion(0, 0, 2, 2);
    }
};

} // namespace lumipane::test
