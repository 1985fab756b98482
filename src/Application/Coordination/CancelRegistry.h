#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace Orvo::Application {

// The cancellable operations offered to the Cancel command. Used on the UI thread only.
class CancelRegistry : public QObject {
    Q_OBJECT

    struct Entry {
        std::function<bool()> canCancel;
        std::function<void()> cancel;
    };
    using Entries = std::vector<std::shared_ptr<const Entry>>;

public:
    // Keeps one registration; destruction or dispose() removes it (without raising changed).
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept = default;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { dispose(); }

        void dispose();

    private:
        friend class CancelRegistry;
        Registration(std::weak_ptr<Entries> entries, std::shared_ptr<const Entry> entry);

        std::weak_ptr<Entries> entries_;
        std::shared_ptr<const Entry> entry_;
    };

    explicit CancelRegistry(QObject* parent = nullptr);

    // Appends a registration; changed is not raised.
    [[nodiscard]] Registration registerCancel(std::function<bool()> canCancel, std::function<void()> cancel);
    // Some registration can cancel (asked in registration order, stopping at the first yes).
    bool canCancel() const;
    // Cancels every registration in registration order, whatever it answers to canCancel; one removed meanwhile
    // is still cancelled.
    void cancelAll();
    // Raises changed: owners call it when what their registrations would answer has changed.
    void notifyChanged();

signals:
    void changed();

private:
    std::shared_ptr<Entries> entries_;
};

} // namespace Orvo::Application
