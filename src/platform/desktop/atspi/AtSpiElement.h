#pragma once

#include "platform/desktop/Accessibility.h"
#include "platform/desktop/atspi/BusClient.h"

#include <optional>

namespace quorvel {

/// An object on the AT-SPI bus. It remembers its role, states and text once it has asked for them.
class AtSpiElement final : public AccessibleElement {
public:
    AtSpiElement(std::shared_ptr<BusClient> bus, BusObject object);

    Role role() override;
    QString roleName() override;
    QString title() override;
    QString value() override;
    QString address() override;
    QList<Pointer> children() override;
    bool isActive() override;
    bool isResponding() override;

    const BusObject& object() const { return m_object; }
    /// As the application lists them, hidden ones included.
    QList<std::shared_ptr<AtSpiElement>> listedChildren();
    /// Chromium builds its tree only once a client shows an interest beyond names and roles.
    void requestTree();

private:
    enum class NativeRole : quint32;
    enum class State;

    QVariant ask(const QString& method);
    NativeRole nativeRole();
    bool has(State state);
    const QString& text();
    bool isHidden();
    bool holdsPages();
    QList<Pointer> partsOfText();

    std::shared_ptr<BusClient> m_bus;
    BusObject m_object;
    std::optional<NativeRole> m_nativeRole;
    std::optional<quint32> m_states;
    std::optional<QString> m_text;
};

} // namespace quorvel
