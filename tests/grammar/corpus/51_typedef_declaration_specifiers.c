/* A typedef name stays the type wherever storage classes and qualifiers surround it. */
typedef int T;
typedef char *string;

static T a;
extern T b;
T static c;
T const d;
T static const e;
static T volatile f;
const T g;
far rom string h;
string const i;
static const T *j;
T static *k, l[2];
