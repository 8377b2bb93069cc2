/* Function pointers as variables, array elements, return types and parameters, called with and
   without a star. */
int (*operation)(int, char);
void (*handlers[3])(void);
int (*(*factory)(void))(int);
typedef void (*callback)(int);
callback table[2];
char *(*lookup)(const char *, int);

void call(callback cb, int (*op)(int, char))
{
    cb(1);
    (*cb)(2);
    op(3, 'c');
    handlers[0]();
    (*handlers[1])();
    operation = op;
}
