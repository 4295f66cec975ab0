// Moves a leaf along its matrix's own axes by a vector times the step, whatever the vector type
// (types 5 and 6 are draw-time and move nothing).
#pragma once

#include "utility/ulfrex/momentum/ufm_constant.h"

class _ufmTranslateNormal : public _ufmBlockCommand<_ufmTranslateValue<kUfmWorkDrawTime>, _ufmTranslateNormalParam>,
                            public UfmClass<_ufmTranslateNormal, 0> {
public:
    _ufmTranslateNormal(_ufkTrunkStatus* t, _ufkBranchStatus* b, _ufkLeafStatus* l);
    void ExecCalling1st(RyMatrix* m, float step) override;
    void Exec(RyMatrix* m, float step) override;
    void Draw(RyMatrix* m, float step) override;
};
