// A module named app.dll that is no engine: it exports something, but not the entry.
extern "C" __declspec(dllexport) int kelvara_not_an_engine()
{
    return 0;
}
