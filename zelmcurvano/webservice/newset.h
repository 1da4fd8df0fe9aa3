#pragma once
// The "nouveau"/"new" button of the web-service window: creates the data
// set that receives the answers, with standard parameters and 25 blank
// comments, marked as created empty.
namespace webservice {

void newsetclick();

} // namespace webservice
