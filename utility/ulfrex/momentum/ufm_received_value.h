// The base of the commands driven by one value that send-param commands in front of them send:
// id 0, several senders adding up, 0 again after every frame (so a frame without a sender
// gives 0).
#pragma once

#include "utility/ulfrex/ufk_mombase.h"

class _ufmReceivedValue : public _ufkMomBase {
public:
    void SetExternControlParam(unsigned id, float value) override {
        if (id == 0) m_received += value;
    }
    void ClearExternControlParam() override { m_received = 0.0f; }

    float m_received = 0.0f;

protected:
    using _ufkMomBase::_ufkMomBase;
};
