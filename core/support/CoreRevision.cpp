/*
 * Holds the process-wide core revision in an atomic that is read and written with relaxed order;
 * the scope object saves the value when built and restores it when destroyed.
 */
#include "core/support/CoreRevision.h"

#include <atomic>

namespace {

std::atomic<TCoreRevision> Revision{TCoreRevision::MainProgram};

} // namespace

TCoreRevision CoreRevision()
{
    return Revision.load(std::memory_order_relaxed);
}

void SetCoreRevision(TCoreRevision revision)
{
    Revision.store(revision, std::memory_order_relaxed);
}

TCoreRevisionScope::TCoreRevisionScope(TCoreRevision revision) : FSaved(CoreRevision())
{
    SetCoreRevision(revision);
}

TCoreRevisionScope::~TCoreRevisionScope()
{
    SetCoreRevision(FSaved);
}
