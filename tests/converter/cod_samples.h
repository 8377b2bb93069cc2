// Small COD files made by the writer: the seeds of the reader's fuzz target.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Name and bytes of each sample file.
std::vector<std::pair<std::string, std::string>> cod_sample_images();
