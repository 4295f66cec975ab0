// The command registry: the kind id of each command record to the factory of its class, in
// five buckets by id mod 5, with a process-wide default that trunks fall back on.
#pragma once

#include "scene/kernel/ryk_essence.h"
#include "utility/ulfrex/ufk_base.h"
#include "utility/ulfrex/ufk_status.h"

class _ufkMomBase;

typedef _ufkMomBase* (*UfkMomSetupFunc)(_ufkTrunkStatus*, _ufkBranchStatus*, _ufkLeafStatus*);
typedef unsigned (*UfkMomIdFunc)();

class UfkMomServer : public _ufkBase {
public:
    UfkMomServer();
    ~UfkMomServer() override;

    // false for a null factory, an id already registered (the first stays) or no memory.
    bool AttachMomentum(UfkMomSetupFunc factory, UfkMomIdFunc id);
    UfkMomSetupFunc _GetMomentumSetup(unsigned id) const;

    _rykServerNode<UfkMomSetupFunc>* m_buckets[kRykServerBuckets];
};

// false, keeping the current one, when a default is set already.
bool UfkSetDefaultMomentumServer(UfkMomServer* server);
void UfkEraseDefaultMomentumServer();
UfkMomServer* _ufkGetDefaultMomentumServer();
