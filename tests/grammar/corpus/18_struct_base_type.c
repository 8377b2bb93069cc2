/* A parenthesized type after the colon belongs to the struct or union head. */
struct derived : (unsigned char) {
    int extra;
};

union view : (unsigned int *) {
    char low;
};

struct derived d;
