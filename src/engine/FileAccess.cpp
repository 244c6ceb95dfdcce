/*
 * Keeps a sandbox's grants and revocations paired: a path is remembered only once its grant
 * succeeds, and revoked only if it was remembered, so repeated calls do nothing.
 */
#include "engine/FileAccess.h"

namespace quorvel {

FileAccess::FileAccess(Sandbox sandbox)
    : m_sandbox(std::move(sandbox))
{
}

bool FileAccess::isSandboxed()
{
    static const bool sandboxed = qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID");
    return sandboxed;
}

void FileAccess::start(const QString& path)
{
    if (!m_open.contains(path) && m_sandbox.grant && m_sandbox.grant(path))
        m_open.insert(path);
}

void FileAccess::stop(const QString& path)
{
    if (m_open.remove(path))
        m_sandbox.revoke(path);
}

} // namespace quorvel
