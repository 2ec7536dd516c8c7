# Writes OUTPUT, a C++ unit that defines the function NAME (in namespace NAMESPACE) returning the
# bytes of INPUT as a std::string_view. Bytes, not a literal: compilers cap a literal's length
# and a text may hold anything a raw literal would end at.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.new"
  "// Made by cmake/embed-text.cmake from ${NAME_OF_INPUT}; edit that file instead.\n"
  "#include <string_view>\n\nnamespace ${NAMESPACE} {\nnamespace {\nconstexpr char kBytes[] = {\n"
  "${bytes}'\\0'};\n}  // namespace\n\n"
  "std::string_view ${NAME}() { return {kBytes, sizeof kBytes - 1}; }\n\n}  // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
