namespace tolvane {

namespace sp = brivanta::speech;

static QString label(int count)
{
    return QString::number(count);
}

namespace {
constexpr int kGap = 12;
}

// Declared in the header: no file keeps it to itself.
int caption()
{
    return 1'000'000;
}

}  // namespace tolvane
