namespace tolvane {

namespace {

// Of another module: never in a unit with the first two.
QString label(double share)
{
    return QString::number(share);
}

QString caption()
{
    return {};
}

}  // namespace

}  // namespace tolvane
