namespace tolvane {

namespace {

// A brace in a character literal opens no block.
bool opensGroup(QChar c)
{
    return c == u'{';
}

// Overloads the second file's label(int) once both share a unit.
QString label(const QString& text)
{
    return text;
}

constexpr int kGap = 8;

class TilePainter {
public:
    // A member, which no other file's name can meet.
    QString caption() const { return label(QStringLiteral("{")); }
};

}  // namespace

}  // namespace tolvane
