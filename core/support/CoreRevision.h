#pragma once

// The revision of the assessment core that the running program carries. The main
// program and the companion programs (the converter and the viewer) share one core;
// where the companions' earlier revision behaves differently, the core asks this.
//
// Each program sets its revision once, at the start of its main and before any core
// object exists; it stays for the life of the process. Tests switch it for a scope.
enum class TCoreRevision { MainProgram, Companion };

TCoreRevision CoreRevision();
void SetCoreRevision(TCoreRevision revision);

inline bool IsCompanionRevision()
{
    return CoreRevision() == TCoreRevision::Companion;
}

// Sets the revision for its lifetime, then restores the one that was in force.
class TCoreRevisionScope
{
public:
    explicit TCoreRevisionScope(TCoreRevision revision);
    ~TCoreRevisionScope();
    TCoreRevisionScope(const TCoreRevisionScope &) = delete;
    TCoreRevisionScope &operator=(const TCoreRevisionScope &) = delete;

private:
    TCoreRevision FSaved;
};
