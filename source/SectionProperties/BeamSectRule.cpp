// The integration rule of the beam-section module (see BeamSectRule.h).
#include "BeamSectRule.h"

#include <cstddef>

#include "dulcet/element.h"

namespace beamsect {

void buildRule(Rule& rule) {
    const dulcet::Tri6RuleTable& table = dulcet::tri6Rule7();
    rule.npts = dulcet::kTriRule7Points;
    for (int k = 0; k < dulcet::kTriRule7Points; ++k) {
        RulePoint& rp = rule.pts[k];
        rp.weight = table.points[static_cast<std::size_t>(k)].w;
        for (int i = 0; i < kElementNodes; ++i) {
            rp.n[i] = table.N[k][i];
            rp.dr[i] = table.dNdr[k][i];
            rp.ds[i] = table.dNds[k][i];
        }
    }
    completeRule(rule);
}

const Rule& moduleRule() {
    // The initialiser runs on the first call only: the language makes other threads that arrive
    // meanwhile wait for it, and later calls return the same object. References handed out
    // therefore stay valid until the static objects are destroyed.
    static const Rule rule = [] {
        Rule r;
        buildRule(r);
        return r;
    }();
    return rule;
}

}  // namespace beamsect
