// Temporary TRS lists of the pose builders, from a few slots that grow to the largest model
// met and are then reused, so building poses every frame allocates nothing.
#pragma once

struct QXS_TRS;

// A list of `nodes` entries held while the holder lives; get() is null when no memory can be
// had (the builder then leaves its shot as it was). Holders nest in stack order.
class QbTrsScratch {
public:
    explicit QbTrsScratch(int nodes);
    ~QbTrsScratch();
    QbTrsScratch(const QbTrsScratch&) = delete;
    QbTrsScratch& operator=(const QbTrsScratch&) = delete;
    QXS_TRS* get() const { return p_; }

private:
    QXS_TRS* p_;
    int slot_;
};
