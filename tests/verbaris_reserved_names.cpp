// The public header under clang's -Wreserved-identifier, and the interface id by its old name,
// which must still build with no more than a deprecation warning.
#include <Verbaris/Verbaris.h>

#include <cstring>

int main()
{
#ifdef OLD_NAME
    return std::strcmp(verbaris::IID__iLanguage, verbaris::IID_iLanguage);
#else
    return std::strcmp(verbaris::IID_iLanguage, "_iLanguage");
#endif
}
