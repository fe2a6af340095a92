#pragma once
// Scene tests play the real scenes with the game's rules checked on every frame, as the explorer
// does: a rule broken anywhere in a test fails it, whatever the test itself looks at.

#include "game/scenes/GameAudit.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace testing_support {

/// A rule a test leaves unchecked, because the test pins a state the game's rules prescribe that
/// the rule would call a fault, and why.
struct AuditOptOut {
    std::string_view rule;
    std::string_view why;
};

class AuditedSceneTest : public EngineTest {
protected:
    ~AuditedSceneTest() override { reportRules(); }

    /// Checks the game's rules on every frame from now on; call it once the UI is added, and again
    /// after a restart.
    void watchRules() {
        reportRules();
        m_audit = &engine().addModule<game::GameAudit>(m_skipped);
    }
    /// Leaves a rule unchecked for the rest of the test, restarts included, for the reason given.
    void skipRule(const AuditOptOut& optOut) {
        m_skipped.emplace(optOut.rule);
        if (m_audit) m_audit->skip(optOut.rule);
    }
    void engineEnding() override { reportRules(); }

private:
    void reportRules() {
        if (!m_audit) return;
        for (const game::AuditViolation& v : m_audit->violations())
            ADD_FAILURE() << "rule broken: " << v.rule << ": " << v.detail << " at frame " << v.frame;
        m_audit = nullptr;
    }

    game::GameAudit* m_audit = nullptr;
    std::set<std::string, std::less<>> m_skipped;
};

} // namespace testing_support
