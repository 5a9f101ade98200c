#pragma once

#include <QDir>
#include <QJsonArray>
#include <QString>

class QWidget;

namespace kelvara::gallery {

// Collects rendered pictures and writes the manifest beside them.
class GallerySheet {
public:
    explicit GallerySheet(QDir out)
        : m_out(std::move(out))
    {
    }
    // Renders the widget (shown offscreen at its size) as <control>-<theme>-<state>.png.
    void shoot(QWidget &widget, const QString &control, const QString &theme, const QString &state);
    bool writeManifest() const;
    int count() const { return int(m_entries.size()); }

private:
    QDir m_out;
    QJsonArray m_entries;
};

// Pumps the event loop for ms milliseconds so running animations advance.
void advance(int ms);

} // namespace kelvara::gallery
