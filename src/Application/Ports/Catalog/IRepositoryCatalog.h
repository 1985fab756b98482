#pragma once

namespace Orvo::Application {

// The repository catalog as one object: whatever implements it also offers the catalog store, the prober, the
// creator and the remote repository directory. It has no operation of its own.
class IRepositoryCatalog {
public:
    virtual ~IRepositoryCatalog() = default;
};

} // namespace Orvo::Application
